// The warning check the tests share: the allowed warning, word for word, passes; every other text fails
// a QML test in a real runner (one run of a generated test case with a row per text) and is kept by the
// C++ collectors. A warning fails the run wherever it is logged: in a test's cleanup(), in cleanupTestCase()
// and while the document is torn down after its last test, as in a test's body.
#include "WarningAllowance.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <vector>

namespace {

struct sWarningCase {
    const char* tag;
    QStringList lines;
    bool allowed;
};

std::vector<sWarningCase> Cases()
{
    const QString allowed = QString::fromLatin1(WarningAllowance::kAllowedWarning);
    return {
        {"the allowed text", {allowed}, true},
        {"the allowed text twice", {allowed, allowed}, true},
        {"another warning", {QStringLiteral("Binding loop detected for property \"width\"")}, false},
        {"an empty warning", {QString()}, false},
        {"a character added at the end", {allowed + QLatin1Char('.')}, false},
        {"a line break added at the end", {allowed + QLatin1Char('\n')}, false},
        {"a word added in front", {QStringLiteral("qt: ") + allowed}, false},
        {"a space added in front", {QLatin1Char(' ') + allowed}, false},
        {"the last character missing", {allowed.chopped(1)}, false},
        {"the first character missing", {allowed.mid(1)}, false},
        {"a word missing", {QString(allowed).remove(QStringLiteral("not "))}, false},
        {"another case", {allowed.toLower()}, false},
        {"the allowed text, then another warning", {allowed, QStringLiteral("another warning")}, false},
    };
}

// A test case with one row per case, each logging its lines as warnings after the shared check's init.
QByteArray Document(const std::vector<sWarningCase>& cases)
{
    QJsonArray rows;
    for (const sWarningCase& c : cases)
        rows.append(QJsonObject{{"tag", QString::fromLatin1(c.tag)}, {"lines", QJsonArray::fromStringList(c.lines)}});
    return QByteArrayLiteral("import QtQuick\nimport QtTest\nimport KXTest\n"
                             "TestCase {\n"
                             "    name: \"WarningCheck\"\n"
                             "    function init() { WarningCheck.failOnWarnings(); }\n"
                             "    function test_warning_data() { return ") +
           QJsonDocument(rows).toJson(QJsonDocument::Compact) +
           QByteArrayLiteral("; }\n"
                             "    function test_warning(row) { for (const line of row.lines) console.warn(line); }\n"
                             "}\n");
}

} // namespace

TEST(WarningCheck, InAQmlTestEveryWarningFailsButTheAllowedTextWordForWord)
{
    const std::vector<sWarningCase> cases = Cases();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile file(folder.filePath(QStringLiteral("tst_warningcheck.qml")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Document(cases));
    file.close();

    QProcess runner;
    runner.setProcessChannelMode(QProcess::MergedChannels);
    runner.start(QStringLiteral(KX_QML_APP_TESTS), {QStringLiteral("-input"), file.fileName()});
    ASSERT_TRUE(runner.waitForFinished(60000));
    const QString output = QString::fromUtf8(runner.readAll());

    // "PASS   : <program>::WarningCheck::test_warning(<tag>)", or "FAIL!  : ..." with the check's reason.
    QStringList passed;
    QStringList failedOnWarning;
    static const QRegularExpression result(
        QStringLiteral("^(PASS   |FAIL!  ): \\S+::WarningCheck::test_warning\\((.*)\\)( Received a warning that "
                       "resulted in a failure:)?$"),
        QRegularExpression::MultilineOption);
    for (QRegularExpressionMatchIterator it = result.globalMatch(output); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (match.captured(1) == QLatin1String("PASS   ") && match.captured(3).isEmpty())
            passed << match.captured(2);
        else if (match.captured(1) == QLatin1String("FAIL!  ") && !match.captured(3).isEmpty())
            failedOnWarning << match.captured(2);
    }
    int failed = 0;
    for (const sWarningCase& c : cases) {
        const QString tag = QString::fromLatin1(c.tag);
        EXPECT_EQ(passed.contains(tag), c.allowed) << c.tag;
        EXPECT_EQ(failedOnWarning.count(tag), c.allowed ? 0 : 1) << c.tag;
        failed += c.allowed ? 0 : 1;
    }
    // The runner's exit status counts the failed rows.
    EXPECT_EQ(runner.exitCode(), failed) << output.toStdString();
}

namespace {

// Runs the runner over one generated document; answers its output, and its exit code in `code`.
QString RunDocument(const QByteArray& document, int& code)
{
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("tst_warningplaces.qml")));
    if (!folder.isValid() || !file.open(QIODevice::WriteOnly))
        return QStringLiteral("no document written");
    file.write(document);
    file.close();
    QProcess runner;
    runner.setProcessChannelMode(QProcess::MergedChannels);
    runner.start(QStringLiteral(KX_QML_APP_TESTS), {QStringLiteral("-input"), file.fileName()});
    if (!runner.waitForFinished(60000))
        return QStringLiteral("the runner did not finish");
    code = runner.exitStatus() == QProcess::NormalExit ? runner.exitCode() : -1;
    return QString::fromUtf8(runner.readAll());
}

// A test case whose row "a" passes in its body and logs `text` in cleanup(), that logs it in
// cleanupTestCase(), and whose object logs it when the document is torn down after the last test; a
// body's warning the test expects (ignoreWarning) stays expected.
QByteArray PlacesDocument(const QString& text)
{
    const QByteArray quoted = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QByteArrayLiteral("import QtQuick\nimport QtTest\nimport KXTest\n"
                             "TestCase {\n"
                             "    name: \"WarningPlaces\"\n"
                             "    readonly property string text: ") +
           quoted + QByteArrayLiteral("[0]\n"
                                      "    QtObject { Component.onDestruction: console.warn(text) }\n"
                                      "    function init() { WarningCheck.failOnWarnings(); }\n"
                                      "    function cleanup() { console.warn(text); }\n"
                                      "    function cleanupTestCase() { console.warn(text); }\n"
                                      "    function test_body_data() { return [{tag: \"a\"}]; }\n"
                                      "    function test_body() { ignoreWarning(\"expected\"); console.warn(\"expected\"); }\n"
                                      "}\n");
}

} // namespace

TEST(WarningCheck, AWarningInCleanupOrTeardownFailsTheRunAsOneInTheBodyDoes)
{
    int code = -1;
    const QString output = RunDocument(PlacesDocument(QStringLiteral("Cannot read property 'border' of null")), code);
    const std::string shown = output.toStdString();
    const QString failed = QStringLiteral("FAIL!  : qml_app_tests::WarningPlaces::%1 Received a warning that resulted in a failure:");
    EXPECT_TRUE(output.contains(failed.arg(QStringLiteral("test_body(a)")))) << "in cleanup()\n" << shown;
    EXPECT_TRUE(output.contains(failed.arg(QStringLiteral("cleanupTestCase()")))) << shown;
    EXPECT_TRUE(output.contains(QStringLiteral("FAIL!  : 1 warning(s) logged outside the test functions' checks, the "
                                               "first: Cannot read property 'border' of null")))
        << "torn down after the last test\n" << shown;
    EXPECT_EQ(code, 3) << shown;

    const QString allowed = QString::fromLatin1(WarningAllowance::kAllowedWarning);
    const QString clean = RunDocument(PlacesDocument(allowed), code);
    EXPECT_EQ(code, 0) << clean.toStdString();
    EXPECT_FALSE(clean.contains(QStringLiteral("FAIL!"))) << clean.toStdString();
}

namespace {

// A window of the document's own, made as the application's tests make the main window, that starts making
// many rows in turns (the application's incubation controller) in its last test: closed in cleanupTestCase()
// or left open.
QByteArray RowsDocument(bool closed)
{
    return QByteArrayLiteral("import QtQuick\nimport QtQuick.Window\nimport QtTest\nimport KXTest\n"
                             "import IdleIncubationSingleton\n"
                             "TestCase {\n"
                             "    name: \"RowsUnderWay\"\n"
                             "    when: windowShown\n"
                             "    property var window: null\n"
                             "    Component {\n"
                             "        id: windowComponent\n"
                             "        Window {\n"
                             "            property alias loader: loader\n"
                             "            width: 300; height: 300; visible: true\n"
                             "            ListModel {\n"
                             "                id: names\n"
                             "                Component.onCompleted: { for (let i = 0; i < 300; ++i) append({label: \"row \" + i}); }\n"
                             "            }\n"
                             "            Loader {\n"
                             "                id: loader\n"
                             "                asynchronous: true; active: false\n"
                             "                sourceComponent: Column { Repeater { model: names; delegate: Text {\n"
                             "                    required property var model; text: model.label } } }\n"
                             "            }\n"
                             "        }\n"
                             "    }\n"
                             "    function initTestCase() {\n"
                             "        WarningCheck.failOnWarnings();\n"
                             "        verify(IdleIncubation);\n"
                             "        window = windowComponent.createObject(null);\n"
                             "        tryVerify(() => window.visible);\n"
                             "    }\n"
                             "    function test_rows() {\n"
                             "        WarningCheck.failOnWarnings();\n"
                             "        window.loader.active = true;\n"
                             "        wait(5);\n"
                             "        compare(window.loader.status, Loader.Loading);\n"
                             "    }\n") +
           (closed ? QByteArrayLiteral("    function cleanupTestCase() { window.destroy(); }\n") : QByteArray()) +
           QByteArrayLiteral("}\n");
}

} // namespace

// Rows still being made as a document ends are settled while the document and its windows are whole: a
// closed window takes its rows with it, an open one's are finished. None is left to the engine's last sweep,
// where a row meets its window, models and bindings gone.
TEST(WarningCheck, RowsUnderWayAsTheDocumentEndsAreSettledBeforeItGoes)
{
    for (const bool closed : {true, false}) {
        SCOPED_TRACE(closed ? "the window closed in cleanupTestCase()" : "the window left open");
        int code = -1;
        const QString output = RunDocument(RowsDocument(closed), code);
        const std::string shown = output.toStdString();
        EXPECT_EQ(code, 0) << shown;
        EXPECT_TRUE(output.contains(QStringLiteral("PASS   : qml_app_tests::RowsUnderWay::test_rows()"))) << shown;
        EXPECT_FALSE(output.contains(QStringLiteral("destroyed during incubation"))) << shown;
        EXPECT_FALSE(output.contains(QStringLiteral("Cannot create delegate"))) << shown;
        EXPECT_FALSE(output.contains(QStringLiteral("in the process of being created"))) << shown;
    }
}

TEST(WarningCheck, CollectorsKeepEveryWarningButTheAllowedTextWordForWord)
{
    for (const sWarningCase& c : Cases()) {
        bool allowed = true;
        for (const QString& line : c.lines)
            allowed = allowed && WarningAllowance::IsAllowed(QtWarningMsg, line);
        EXPECT_EQ(allowed, c.allowed) << c.tag;
    }
    // The same text at another level is no warning to let through.
    const QString text = QString::fromLatin1(WarningAllowance::kAllowedWarning);
    EXPECT_FALSE(WarningAllowance::IsAllowed(QtCriticalMsg, text));
    EXPECT_FALSE(WarningAllowance::IsAllowed(QtFatalMsg, text));
}

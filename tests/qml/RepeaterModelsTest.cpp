// No repeater of the application takes a model value that can change but through a delegate model of its
// own (DelegateRepeater): a plain repeater given a new model while a row is being made finishes that row
// for a row that is gone. The finder is held against small documents first, then walks every document.
#include "RepeaterModels.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <vector>

namespace {

// Runs the finder at three scales: a table of one-document cases, a small set of documents that
// refer to each other by name, and the QML source tree on disk. In each test RepeaterTypes goes
// first, because its result tells ChangingRepeaterModels which object names count as repeaters and
// of which kind. The sites that come back are then compared with an expected count, with expected
// lines, or with an empty list. The table and tree tests also call RepeaterCount, so that an empty
// result cannot come from a finder that recognised no repeater at all. The tests share only the
// constant table and can run in any order.
struct sModelCase {
    const char* tag;
    const char* document;
    // The match is exact, so a missed site and a wrongly named one both fail. Only the offending
    // repeaters count: a constant outer repeater around a changing inner one gives 1, not 2.
    int changing; // sites named
};

// A new row needs at least one repeater in its document, even where 0 sites are expected, and a
// tag that stays unique once its punctuation and spaces have become underscores.
const std::vector<sModelCase> kCases = {
    {"a count", "Row { Repeater { model: 8; Item {} } }", 0},
    {"an array of strings", "Repeater {\n    model: [\"a\", 'b', `c`]\n    Text {}\n}", 0},
    {"records of literals over lines",
     "Repeater {\n    model: [{\n        text: \"A\",\n        value: -1.5e3\n    }, {\n        text: \"B\", on: true, "
     "none: null\n    }]\n    Item {}\n}",
     0},
    {"no model", "Repeater { Item {} }", 0},
    {"a delegate model declared in place", "Repeater {\n    model: DelegateModel {\n        model: root.rows\n    }\n}", 0},
    {"an object model declared in place", "Repeater {\n    model: QQM.ObjectModel { Item {} }\n}", 0},
    {"a delegating repeater", "DelegateRepeater {\n    rows: root.list\n    row: Item {}\n}", 0},
    {"a model only in a comment and a string",
     "Repeater {\n    // model: root.list\n    /* model: root.list */\n    model: 2\n    Text { text: \"model: root.x }\" }\n}",
     0},
    {"a property of the delegate named model", "Repeater {\n    model: 3\n    Item { property var model: root.list }\n}", 0},
    {"a model of an object that is no repeater",
     "Column {\n    property var model: root.list\n    ListView { model: root.list }\n    Repeater { model: 1 }\n}", 0},
    {"the values of enumerations", "Repeater {\n    model: [{ page: Pages.Kind.First, align: Qt.AlignLeft }, Pages.Last]\n}", 0},
    {"a property", "Repeater { model: root.count; Item {} }", 1},
    {"an unqualified name", "Repeater {\n    property var channels: null\n    model: channels\n}", 1},
    {"an array with a binding in it", "Repeater {\n    model: [[root.value, \"Green\"], [1, \"Red\"]]\n}", 1},
    {"an array with a binding on a later line", "Repeater {\n    model: [\n        \"a\",\n        root.b\n    ]\n}", 1},
    {"a condition going on to the next line", "Repeater {\n    model: 1\n        + root.extra\n}", 1},
    {"a choice between literals", "Repeater {\n    model: root.on ? [1] : []\n}", 1},
    {"a capitalised call", "Repeater {\n    model: [Qt.rgba(1, 0, 0, 1)]\n}", 1},
    {"a property of a capitalised name", "Repeater {\n    model: [Theme.colours.red]\n}", 1},
    {"a capitalised name alone", "Repeater {\n    model: Count\n}", 1},
    {"a translated text", "Repeater {\n    model: [qsTr(\"One\")]\n}", 1},
    {"a template text that substitutes", "Repeater {\n    model: [`row ${root.n}`]\n}", 1},
    {"a block of code", "Repeater {\n    model: {\n        return 3;\n    }\n}", 1},
    {"a mapped literal", "Repeater {\n    model: [\"a\", \"b\"].map(name => ({ name: name }))\n}", 1},
    {"a qualified repeater", "QQ.Repeater { model: root.list }", 1},
    {"a repeater in a repeater's row", "Repeater {\n    model: 2\n    Repeater { model: root.list }\n}", 1},
    {"two in a row", "Row {\n    Repeater { model: a }\n    Repeater { model: b }\n}", 2},
    {"a model written from elsewhere",
     "Item {\n    Repeater { id: rows; model: 3 }\n    function f() { rows.model = root.list; }\n}", 1},
    {"a model compared, not written", "Item {\n    Repeater { id: rows; model: 3 }\n    function f() { return rows.model == 3; }\n}",
     0},
    {"a delegating repeater given a model", "DelegateRepeater {\n    model: root.list\n    Item {}\n}", 1},
    {"a delegating repeater given a delegate", "DelegateRepeater {\n    rows: root.list\n    delegate: Item {}\n}", 1},
};

class RepeaterModelCase : public testing::TestWithParam<sModelCase> {};

TEST_P(RepeaterModelCase, NamesTheRepeatersWhoseModelCanChange)
{
    const sModelCase& c = GetParam();
    // With no documents given, only the built-in names Repeater and DelegateRepeater can be
    // recognised, which is all the table uses.
    const sRepeaterTypes types = RepeaterTypes({});
    const QList<sRepeaterSite> sites = ChangingRepeaterModels(QString::fromUtf8(c.document), types);
    // Built only for the failure message, so that a wrong count shows which sites were named and
    // why.
    QStringList named;
    for (const sRepeaterSite& site : sites)
        named << QStringLiteral("%1: %2: %3").arg(site.line).arg(site.type, site.complaint);
    EXPECT_EQ(sites.size(), c.changing) << c.document << "\nnamed:\n" << named.join(u'\n').toStdString();
    // Without this, a row expecting 0 would also pass if its repeater were not recognised.
    EXPECT_GT(RepeaterCount(QString::fromUtf8(c.document), types), 0) << c.tag;
}

INSTANTIATE_TEST_SUITE_P(Documents, RepeaterModelCase, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<sModelCase>& Info) {
                             // GoogleTest takes no spaces or punctuation in a parameter's name and
                             // refuses duplicates, so "a count" becomes "a_count".
                             std::string name = Info.param.tag;
                             // The cast matters because std::isalnum is undefined for a negative
                             // char.
                             for (char& c : name)
                                 c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

// A document whose root is a repeater is a repeater where it is used, and one rooted in a delegating
// repeater is a delegating one; the line named is the object's.
TEST(RepeaterModels, DocumentsRootedInARepeaterAreRepeaters)
{
    // BigMarks reaches Repeater only through Marks, so root types have to be followed across
    // documents. Its leading comment and the import in Marks must be passed over to find the root.
    // Panel merely contains a repeater, so it belongs to neither list.
    const sRepeaterTypes types = RepeaterTypes({{QStringLiteral("Marks"), QStringLiteral("import QtQuick\nRepeater {\n}\n")},
                                                {QStringLiteral("BigMarks"), QStringLiteral("// Marks, larger.\nMarks {}\n")},
                                                {QStringLiteral("Rows"), QStringLiteral("DelegateRepeater { rows: 2 }")},
                                                {QStringLiteral("Panel"), QStringLiteral("Item { Repeater {} }")}});
    EXPECT_TRUE(types.plain.contains(QStringLiteral("Marks")));
    EXPECT_TRUE(types.plain.contains(QStringLiteral("BigMarks")));
    EXPECT_TRUE(types.delegating.contains(QStringLiteral("Rows")));
    EXPECT_FALSE(types.plain.contains(QStringLiteral("Panel")) || types.delegating.contains(QStringLiteral("Panel")));
    // The first BigMarks has a constant model and is not named. Rows is named although 3 is a
    // constant, since a delegating repeater may not be given any model.
    const QList<sRepeaterSite> sites = ChangingRepeaterModels(
        QStringLiteral("Column {\n    BigMarks { model: 4 }\n    BigMarks {\n        model: root.list\n    }\n    Rows { model: 3 }\n}"),
        types);
    // Stops the test here on a wrong count, as the lines below index both entries.
    ASSERT_EQ(sites.size(), 2);
    EXPECT_EQ(sites[0].line, 3);
    EXPECT_EQ(sites[0].type, QStringLiteral("BigMarks"));
    EXPECT_EQ(sites[1].line, 6);
}

// Every document of the application: no repeater takes a model that can change but through its own delegate
// model. The walk names each one it finds, and proves it read repeaters of both kinds.
TEST(RepeaterModels, EveryDocumentOfTheApplication)
{
    // Filled in step with paths: index i is the same document in both lists.
    QList<QPair<QString, QString>> documents;
    QStringList paths;
    QDirIterator files(QStringLiteral(KX_QML_SOURCE_DIR), {QStringLiteral("*.qml")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        // An unreadable document ends the test, since skipping it would leave its repeaters
        // unchecked.
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        // The base name is the name by which other documents use the type: Marks.qml gives
        // "Marks".
        documents.append({QFileInfo(path).completeBaseName(), QString::fromUtf8(file.readAll())});
        paths.append(QDir(QStringLiteral(KX_QML_SOURCE_DIR)).relativeFilePath(path));
    }
    // A wrong or empty directory yields no files and so no sites, which would otherwise look like
    // success.
    ASSERT_GT(documents.size(), 100) << "the documents of " KX_QML_SOURCE_DIR;
    // Needs the whole set before any document is checked, because the walk may reach a document
    // before the one that defines a type it uses.
    const sRepeaterTypes types = RepeaterTypes(documents);
    int repeaters = 0;
    int delegating = 0;
    QStringList named;
    for (qsizetype i = 0; i < documents.size(); ++i) {
        repeaters += RepeaterCount(documents[i].second, types);
        // The plain list is left empty, so this counts just the delegating repeaters, which the
        // total above includes as well.
        delegating += RepeaterCount(documents[i].second, {{}, types.delegating});
        for (const sRepeaterSite& site : ChangingRepeaterModels(documents[i].second, types))
            named << QStringLiteral("qml/%1:%2: %3 %4").arg(paths[i]).arg(site.line).arg(site.type, site.complaint);
    }
    EXPECT_GT(repeaters, 100);
    EXPECT_GT(delegating, 0) << "no repeater takes its rows through a delegate model of its own";
    named.sort();
    // Checked once after the loop, so a single run reports the sites of all documents.
    EXPECT_TRUE(named.isEmpty()) << named.size()
                                 << " repeaters take a model that can change without a delegate model of their own "
                                    "(a DelegateRepeater with rows: and row: takes it safely):\n"
                                 << named.join(u'\n').toStdString();
}

} // namespace

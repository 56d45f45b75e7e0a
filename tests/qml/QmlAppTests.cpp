// Qt Quick Test runner for the application's QML documents: the application's registrations and resources
// (its QML modules under qrc:/qt/qml, the resource-root documents such as "qrc:/Gains.js"), the test
// singleton "TestConsole", the image provider "MVImageFX" as the start-up adds it, and a driver that
// counts how often its value is read (module "KXTest").
#include "QmlTestConsole.h"
#include "QmlTypes.h"
#include "QtColorOverlayProvider.h"

#include <QObject>
#include <QQmlEngine>
#include <QtQml>
#include <QtQuickTest>

namespace {

class ReadCountingDriver : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int value READ value WRITE setValue NOTIFY valueChanged)
    // Reading this does not count.
    Q_PROPERTY(int reads READ reads)

public:
    int value() const
    {
        ++mReads;
        return mValue;
    }
    void setValue(int value)
    {
        if (value == mValue)
            return;
        mValue = value;
        emit valueChanged();
    }
    int reads() const { return mReads; }

signals:
    void valueChanged();

private:
    int mValue = 0;
    mutable int mReads = 0;
};

class Setup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        RegisterQmlTypes();
        mConsole = QmlTestConsole::Register();
        qmlRegisterType<ReadCountingDriver>("KXTest", 1, 0, "ReadCountingDriver");
    }
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        AddColorOverlayProvider(engine);
    }
    void cleanupTestCase() { delete mConsole; }

private:
    QmlTestConsole* mConsole = nullptr;
};

} // namespace

QUICK_TEST_MAIN_WITH_SETUP(qml_app_tests, Setup)

#include "QmlAppTests.moc"

// Qt Quick Test runner for the application's QML documents: the application's registrations and resources
// (its QML modules under qrc:/qt/qml, the resource-root documents such as "qrc:/Gains.js"), the test
// singleton "TestConsole", the image provider "MVImageFX" as the start-up adds it, and a driver that
// counts how often its value or gain is read (module "KXTest"). Opened web and mail links land in the
// singleton "UrlCatcher", so no browser starts.
#include "MenuModel.h"
#include "QmlTestConsole.h"
#include "QmlTypes.h"
#include "QtColorOverlayProvider.h"

#include <QDesktopServices>
#include <QObject>
#include <QQmlEngine>
#include <QtQml>
#include <QtQuickTest>

namespace {

class ReadCountingDriver : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int value READ value WRITE setValue NOTIFY valueChanged)
    // A meter level, counted like the value.
    Q_PROPERTY(int gain READ gain WRITE setGain NOTIFY gainChanged)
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
    int gain() const
    {
        ++mReads;
        return mGain;
    }
    void setGain(int gain)
    {
        if (gain == mGain)
            return;
        mGain = gain;
        emit gainChanged();
    }
    int reads() const { return mReads; }

signals:
    void valueChanged();
    void gainChanged();

private:
    int mValue = 0;
    int mGain = 0;
    mutable int mReads = 0;
};

// Real menus for the pickers: count items with the texts "Item 0" ... and the given current index.
class MenuFactory : public QObject
{
    Q_OBJECT

public:
    Q_INVOKABLE cMenuModel* menuModel(int count, int currentIndex)
    {
        auto* model = new cMenuModel(QStringLiteral("test"), this);
        for (int i = 0; i < count; ++i)
            model->AddItem(QStringLiteral("Item %1").arg(i), 0, i);
        model->setCurrentIndex(currentIndex);
        return model;
    }
};

// Collects the errors logged between start() and stop(), for tests of bad input.
class ErrorCapture : public QObject
{
    Q_OBJECT

public:
    Q_INVOKABLE void start()
    {
        sErrors.clear();
        sPrevious = qInstallMessageHandler(&ErrorCapture::Handle);
    }
    Q_INVOKABLE QStringList stop()
    {
        qInstallMessageHandler(sPrevious);
        return sErrors;
    }

private:
    static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (type == QtCriticalMsg)
            sErrors << message;
        if (sPrevious)
            sPrevious(type, context, message);
    }
    static inline QStringList sErrors;
    static inline QtMessageHandler sPrevious = nullptr;
};

constexpr const char* kCaughtSchemes[] = {"https", "http", "mailto"};

// The desktop's handler for web and mail links while the tests run: it keeps what it was asked to open.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    Q_INVOKABLE QStringList urls() const { return mUrls; }
    Q_INVOKABLE void clear() { mUrls.clear(); }

public slots:
    void OpenSlot(const QUrl& url) { mUrls << url.toString(); }

private:
    QStringList mUrls;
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
        qmlRegisterSingletonInstance("KXTest", 1, 0, "MenuFactory", &mMenuFactory);
        qmlRegisterSingletonInstance("KXTest", 1, 0, "ErrorCapture", &mErrorCapture);
        for (const char* scheme : kCaughtSchemes)
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &mUrlCatcher, "OpenSlot");
        qmlRegisterSingletonInstance("KXTest", 1, 0, "UrlCatcher", &mUrlCatcher);
    }
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        AddColorOverlayProvider(engine);
    }
    void cleanupTestCase()
    {
        for (const char* scheme : kCaughtSchemes)
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
        delete mConsole;
    }

private:
    QmlTestConsole* mConsole = nullptr;
    MenuFactory mMenuFactory;
    ErrorCapture mErrorCapture;
    UrlCatcher mUrlCatcher;
};

} // namespace

QUICK_TEST_MAIN_WITH_SETUP(qml_app_tests, Setup)

#include "QmlAppTests.moc"

// A picture of one QML component as the application shows it: the component is made in the real main
// window, in the main document's scope (so it finds the window's sizes, theme and popup manager), either
// as a child of the window or opened through the popup manager, and the window is saved as a PNG.
//
//   qml_screenshot OUT.png COMPONENT [--properties JSON] [--popup] [--size WxH]
//
// COMPONENT is a type of the application's QML modules (e.g. CommonPopup) or a .qml file; JSON is an
// object of initial properties (for --popup, the popup descriptor). Run it inside a private network
// namespace and with QT_QPA_PLATFORM=offscreen, like the QML tests; scene-graph geometry of the graphs
// shows only on a real window with OpenGL (xcb under Xvfb, QSG_RHI_BACKEND=opengl).
//
// The picture waits until the main window no longer counts as being resized and every canvas that shows
// has painted (PaintedFrame.h). A canvas that has not painted in time is named on stderr, the picture is
// still written and the exit status is 3.
#include "PaintedFrame.h"
#include "QmlTestConsole.h"
#include "QmlTypes.h"
#include "QtColorOverlayProvider.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QUrl>

#include <cstdio>

namespace {

struct sOptions {
    QString out;
    QString component;
    QVariantMap properties;
    bool popup = false;
    QSize size{1024, 714};
};

bool ParseOptions(const QStringList& args, sOptions& options)
{
    QStringList positional;
    for (int i = 1; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (arg == QLatin1String("--popup")) {
            options.popup = true;
        } else if (arg == QLatin1String("--properties") && i + 1 < args.size()) {
            QJsonParseError error;
            const QJsonDocument json = QJsonDocument::fromJson(args[++i].toUtf8(), &error);
            if (!json.isObject()) {
                std::fprintf(stderr, "qml_screenshot: --properties is not a JSON object: %s\n",
                             qPrintable(error.errorString()));
                return false;
            }
            options.properties = json.object().toVariantMap();
        } else if (arg == QLatin1String("--size") && i + 1 < args.size()) {
            const QStringList parts = args[++i].split(QLatin1Char('x'));
            if (parts.size() != 2 || parts[0].toInt() <= 0 || parts[1].toInt() <= 0) {
                std::fprintf(stderr, "qml_screenshot: --size wants WxH\n");
                return false;
            }
            options.size = QSize(parts[0].toInt(), parts[1].toInt());
        } else {
            positional << arg;
        }
    }
    if (positional.size() != 2) {
        std::fprintf(stderr, "usage: qml_screenshot OUT.png COMPONENT [--properties JSON] [--popup] [--size WxH]\n");
        return false;
    }
    options.out = positional[0];
    options.component = positional[1];
    return true;
}

void LoadComponent(QQmlComponent& component, const QString& name)
{
    if (name.endsWith(QLatin1String(".qml"))) {
        component.loadUrl(QUrl::fromLocalFile(QFileInfo(name).absoluteFilePath()));
        return;
    }
    const QString source = QStringLiteral("import QtQuick\nimport VODaz\nimport VODaz.KXApps\nimport VODaz.FX\n%1 {}\n").arg(name);
    component.setData(source.toUtf8(), QUrl(QStringLiteral("qrc:/qml_screenshot.qml")));
}

// The popup manager: the main window's child that can create popups.
QQuickItem* PopupManager(QQuickWindow* window)
{
    for (QQuickItem* child : window->contentItem()->childItems()) {
        if (child->metaObject()->indexOfMethod("createPopup(QVariant,QVariant)") >= 0)
            return child;
    }
    return nullptr;
}

bool Instantiate(QQmlEngine& engine, QQuickWindow* window, const sOptions& options)
{
    auto* component = new QQmlComponent(&engine, window);
    LoadComponent(*component, options.component);
    if (!component->isReady()) {
        std::fprintf(stderr, "qml_screenshot: %s\n", qPrintable(component->errorString()));
        return false;
    }
    if (options.popup) {
        QQuickItem* manager = PopupManager(window);
        if (!manager) {
            std::fprintf(stderr, "qml_screenshot: the main window has no popup manager\n");
            return false;
        }
        return QMetaObject::invokeMethod(manager, "createPopup", Q_ARG(QVariant, QVariant::fromValue(component)),
                                         Q_ARG(QVariant, QVariant(options.properties)));
    }
    // Made in the main document's context, as a component declared there would be.
    QObject* object = component->createWithInitialProperties(options.properties, qmlContext(window));
    auto* item = qobject_cast<QQuickItem*>(object);
    if (!item) {
        std::fprintf(stderr, "qml_screenshot: %s is not an item\n", qPrintable(options.component));
        delete object;
        return false;
    }
    item->setParentItem(window->contentItem());
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    sOptions options;
    if (!ParseOptions(app.arguments(), options))
        return 2;

    RegisterQmlTypes();
    QmlTestConsole console;
    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    AddColorOverlayProvider(&engine);
    engine.load(QUrl(QStringLiteral("qrc:/main.qml")));
    auto* window = engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    if (!window) {
        std::fprintf(stderr, "qml_screenshot: the main document did not load\n");
        return 1;
    }
    // The picture shows the component, not the licence page that lies over everything until accepted.
    if (auto* eula = window->findChild<QQuickItem*>(QStringLiteral("eula")))
        eula->setVisible(false);
    window->resize(options.size);
    if (!Instantiate(engine, window, options))
        return 1;

    window->show();
    QImage image;
    QStringList unpainted;
    if (!GrabPaintedFrame(window, options.size, image, unpainted)) {
        std::fprintf(stderr, "qml_screenshot: the window cannot be grabbed\n");
        return 1;
    }
    if (!unpainted.isEmpty())
        std::fprintf(stderr, "qml_screenshot: canvases that did not paint: %s\n", qPrintable(unpainted.join(", ")));
    if (!image.save(options.out)) {
        std::fprintf(stderr, "qml_screenshot: cannot write %s\n", qPrintable(options.out));
        return 1;
    }
    return unpainted.isEmpty() ? 0 : 3;
}

// The help page placeholder: follows its window and visibility but shows nothing.
#include "DummyWebView.h"

// Ties the item's window and visibility signals to two empty slots for as long as it lives; the
// destructor undoes both connections before the base class is torn down.
cDummyWebView::cDummyWebView(QQuickItem* parent) : QQuickItem(parent)
{
    connect(this, &QQuickItem::windowChanged, this, &cDummyWebView::onWindowChanged);
    connect(this, &QQuickItem::visibleChanged, this, &cDummyWebView::onVisibleChanged);
}

cDummyWebView::~cDummyWebView()
{
    disconnect(this, &QQuickItem::windowChanged, this, &cDummyWebView::onWindowChanged);
    disconnect(this, &QQuickItem::visibleChanged, this, &cDummyWebView::onVisibleChanged);
}

void cDummyWebView::onWindowChanged(QQuickWindow*) {}

void cDummyWebView::onVisibleChanged() {}

void cDummyWebView::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    // The base call must stay: QQuickItem updates anchors and emits its position and size signals
    // there.
    QQuickItem::geometryChange(newGeometry, oldGeometry);
}

#include "moc_DummyWebView.cpp"

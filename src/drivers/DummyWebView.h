// An empty item that stands where a web view would show the help page; this platform has none.
#pragma once

#include <QQuickItem>
#include <QQuickWindow>

class cDummyWebView : public QQuickItem
{
    Q_OBJECT

public:
    explicit cDummyWebView(QQuickItem* parent = nullptr);
    // The item's base destructor still announces its window going; this part must not hear it.
    ~cDummyWebView() override;

public slots:
    void onWindowChanged(QQuickWindow* window);
    void onVisibleChanged();

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
};

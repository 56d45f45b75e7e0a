// Qt Quick Test runner for the object list model: a singleton ("TestLists", module "KXTest") owns a
// list of test items and exposes it as a typed list property, as the application's creators do.
#include "QQmlObjectListModel.h"
#include "QmlWarningCheck.h"
#include "TestItems.h"

#include <QObject>
#include <qqml.h>
#include <quicktest.h>

namespace {

class QmlTestLists : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QQmlObjectListModel<ListItem>* items READ items CONSTANT)
    // Filled before any view exists and shown by none until a test makes one.
    Q_PROPERTY(QQmlObjectListModel<ListItem>* unviewed READ unviewed CONSTANT)

public:
    QmlTestLists() : mItems(new QQmlObjectListModel<ListItem>(this)), mUnviewed(new QQmlObjectListModel<ListItem>(this))
    {
        for (const QChar c : QStringLiteral("XYZ"))
            mUnviewed->append(new ListItem(c, this));
    }

    QQmlObjectListModel<ListItem>* items() const { return mItems; }
    QQmlObjectListModel<ListItem>* unviewed() const { return mUnviewed; }

    Q_INVOKABLE void reset(const QString& labels)
    {
        mItems->deleteAll();
        for (const QChar c : labels)
            mItems->append(new ListItem(c, this));
    }
    Q_INVOKABLE void setLevel(int row, int level) { mItems->at(row)->setLevel(level); }
    Q_INVOKABLE void setUnviewedLevel(int row, int level) { mUnviewed->at(row)->setLevel(level); }
    Q_INVOKABLE int levelOf(int row) const { return mItems->at(row)->level(); }
    Q_INVOKABLE QObject* unrelated() { return new UnrelatedItem; }
    Q_INVOKABLE QObject* orphan(const QString& label) { return new ListItem(label); }

private:
    QQmlObjectListModel<ListItem>* mItems;
    QQmlObjectListModel<ListItem>* mUnviewed;
};

class Setup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        qRegisterMetaType<QQmlObjectListModel<ListItem>*>();
        mLists = new QmlTestLists;
        qmlRegisterSingletonInstance("KXTest", 1, 0, "TestLists", mLists);
        QmlWarningCheck::Register();
    }
    void cleanupTestCase() { delete mLists; }

private:
    QmlTestLists* mLists = nullptr;
};

} // namespace

KX_QUICK_TEST_MAIN_WITH_SETUP(qml_listmodel_tests, Setup)

#include "QmlListModelTests.moc"

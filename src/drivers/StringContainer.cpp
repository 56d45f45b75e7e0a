// Text container for QML and the shared empty placeholder.
#include "StringContainer.h"

namespace {
// Built before main and never deleted: holders may point at it until the very end.
cStringContainer* const gEmptyStringContainer = new cStringContainer();
} // namespace

cStringContainer::cStringContainer(const QString& text, QObject* parent) : QObject(parent), mText(text) {}

void cStringContainer::SetText(const QString& text)
{
    if (text == mText)
        return;
    mText = text;
    emit textChanged(mText);
}

cStringContainer* cStringContainer::EmptyContainer()
{
    return gEmptyStringContainer;
}

#include "moc_StringContainer.cpp"

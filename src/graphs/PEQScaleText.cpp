// Axis labels of the response graphs, kept across layouts of their scale.
#include "PEQScaleText.h"

#include "QQmlObjectListModel.h"

void cPEQScaleText::Set(const sLabel& Label)
{
    if (mScaleText != Label.mText) {
        mScaleText = Label.mText;
        emit scaleTextChanged();
    }
    if (mPosition != Label.mPosition) {
        mPosition = Label.mPosition;
        emit positionChanged();
    }
}

void cPEQScaleText::Assign(QQmlObjectListModel<cPEQScaleText>* List, QObject* Parent, const QList<sLabel>& Labels)
{
    const int kept = std::min(List->count(), static_cast<int>(Labels.size()));
    for (int row = 0; row < kept; ++row)
        List->at(row)->Set(Labels.at(row));
    while (List->count() > Labels.size()) {
        cPEQScaleText* surplus = List->at(List->count() - 1);
        List->remove(List->count() - 1);
        // Labels belong to the graph, not the list: the list only stops showing them.
        if (surplus && surplus->parent() != List)
            surplus->deleteLater();
    }
    QList<cPEQScaleText*> added;
    for (qsizetype row = kept; row < Labels.size(); ++row)
        added.append(new cPEQScaleText(Parent, Labels.at(row).mText, Labels.at(row).mPosition));
    if (!added.isEmpty())
        List->append(added);
}

#include "moc_PEQScaleText.cpp"

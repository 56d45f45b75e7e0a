// Finds the repeaters of QML documents whose model value can change: a repeater given a new model value
// while one of its rows is still being made lets that row finish for a row that is gone, so every
// repeater either has a model that cannot change or takes its rows through DelegateRepeater.
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

struct sRepeaterTypes {
    // Repeater, and the documents (by their file's base name) whose root object is one of these.
    QStringList plain;
    // DelegateRepeater, and the documents whose root object is one of these: their model is a delegate
    // model of their own.
    QStringList delegating;
};

struct sRepeaterSite {
    int line = 0;        // from 1, where the object or the write begins
    QString type;        // the object's type
    QString complaint;   // what makes its model one that can change
};

// The repeater types of a set of documents, given as (base name, text).
sRepeaterTypes RepeaterTypes(const QList<QPair<QString, QString>>& NamedDocuments);

// Every repeater in Text whose model can change: a plain one with a `model:` that is neither a literal
// constant (numbers, strings, true, false, null, and arrays and records of them) nor an object declared in
// place (a DelegateModel, an ObjectModel: one value for the repeater's life), or whose model is written
// from elsewhere (`id.model = …`); and a delegating one given a `model:` or a `delegate:` of its own,
// which would pass its delegate model by. Comments and the insides of strings are not read.
QList<sRepeaterSite> ChangingRepeaterModels(const QString& Text, const sRepeaterTypes& Types);

// How many repeaters, plain or delegating, Text declares.
int RepeaterCount(const QString& Text, const sRepeaterTypes& Types);

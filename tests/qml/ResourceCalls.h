// Where the application's own QML and JavaScript documents (those among its resources) call some
// functions: each call with its document, line, the text of its arguments and the function or handler
// it lies in, so that a test can hold every place that opens something against what it declares there.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

// One entry per call of a named function (a call, not its definition): "file" (the resource path),
// "line" (from 1), "callee", "arguments" (the text between the call's parentheses), "within" (the
// name of the function or the handler the call lies in, "" at the top level) and "lead" (the text from
// the start of that function or handler to the end of the call). Calls on commented-out lines are left
// out; a document reached under two resource paths is read once.
QVariantList FindResourceCalls(const QStringList& Callees, const QString& Root = QStringLiteral(":/"));

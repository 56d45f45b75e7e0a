// The calls of named functions in the application's resource documents.
#include "ResourceCalls.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QVariantMap>

namespace {

// Qt's own documents share the resource tree; they open nothing of the application's.
const QString kQtResources = QStringLiteral(":/qt-project.org");

// The index just past the parenthesis that closes the one at Open, strings and template texts skipped;
// -1 when the text ends first.
qsizetype ClosingParenthesis(const QString& Text, qsizetype Open)
{
    int depth = 0;
    QChar quote;
    for (qsizetype i = Open; i < Text.size(); ++i) {
        const QChar c = Text.at(i);
        if (!quote.isNull()) {
            if (c == QLatin1Char('\\'))
                ++i;
            else if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'') || c == QLatin1Char('`'))
            quote = c;
        else if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')') && --depth == 0)
            return i + 1;
    }
    return -1;
}

bool OnCommentedLine(const QString& Text, qsizetype At)
{
    const qsizetype lineStart = Text.lastIndexOf(QLatin1Char('\n'), At) + 1;
    return Text.mid(lineStart, At - lineStart).contains(QStringLiteral("//"));
}

// The function or handler whose text holds position At: the nearest "function name(" or "onName:"
// before it.
QPair<QString, qsizetype> Enclosing(const QString& Text, qsizetype At)
{
    static const QRegularExpression opener(QStringLiteral(R"((?:\bfunction\s+(\w+)\s*\()|(?:\b(on[A-Z]\w*)\s*:))"));
    QPair<QString, qsizetype> found{QString(), 0};
    auto it = opener.globalMatch(Text.left(At));
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        found = {match.captured(1).isEmpty() ? match.captured(2) : match.captured(1), match.capturedStart()};
    }
    return found;
}

void AddCalls(const QString& Path, const QString& Text, const QRegularExpression& Call, QVariantList& Calls)
{
    auto it = Call.globalMatch(Text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        const qsizetype at = match.capturedStart(1);
        if (OnCommentedLine(Text, at))
            continue;
        const qsizetype open = match.capturedEnd() - 1;
        const qsizetype close = ClosingParenthesis(Text, open);
        if (close < 0)
            continue;
        const auto [within, start] = Enclosing(Text, at);
        Calls.append(QVariantMap{{QStringLiteral("file"), Path},
                                 {QStringLiteral("line"), Text.left(at).count(QLatin1Char('\n')) + 1},
                                 {QStringLiteral("callee"), match.captured(1)},
                                 {QStringLiteral("arguments"), Text.mid(open + 1, close - open - 2)},
                                 {QStringLiteral("within"), within},
                                 {QStringLiteral("lead"), Text.mid(start, close - start)}});
    }
}

} // namespace

QVariantList FindResourceCalls(const QStringList& Callees, const QString& Root)
{
    QStringList names;
    for (const QString& callee : Callees)
        names << QRegularExpression::escape(callee);
    // A call: the name not preceded by "function " (a definition), then its opening parenthesis.
    const QRegularExpression call(QStringLiteral(R"((?<!function )\b(%1)\s*\()").arg(names.join(u'|')));
    QVariantList calls;
    QSet<QByteArray> read;
    QDirIterator files(Root, {QStringLiteral("*.qml"), QStringLiteral("*.js")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        if (path.startsWith(kQtResources))
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = file.readAll();
        const QByteArray digest = QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
        if (read.contains(digest))
            continue;
        read.insert(digest);
        AddCalls(path.mid(Root.size()), QString::fromUtf8(bytes), call, calls);
    }
    return calls;
}

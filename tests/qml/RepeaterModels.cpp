// The repeaters of QML documents whose model value can change.
#include "RepeaterModels.h"

#include <QRegularExpression>
#include <QSet>

namespace {

const QString kRepeater = QStringLiteral("Repeater");
const QString kDelegateRepeater = QStringLiteral("DelegateRepeater");

// Text with its comments and the insides of its strings made spaces, line breaks and positions kept: what
// is left is code alone. A template text that substitutes anything keeps an '@' inside, which no literal
// constant holds.
QString Blanked(const QString& Text)
{
    QString out = Text;
    const qsizetype n = Text.size();
    auto blank = [&out](qsizetype From, qsizetype To) {
        for (qsizetype i = From; i < To; ++i)
            if (out[i] != QLatin1Char('\n'))
                out[i] = QLatin1Char(' ');
    };
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = Text.at(i);
        if (c == QLatin1Char('/') && i + 1 < n && Text.at(i + 1) == QLatin1Char('/')) {
            qsizetype end = Text.indexOf(QLatin1Char('\n'), i);
            end = end < 0 ? n : end;
            blank(i, end);
            i = end - 1;
        } else if (c == QLatin1Char('/') && i + 1 < n && Text.at(i + 1) == QLatin1Char('*')) {
            qsizetype end = Text.indexOf(QStringLiteral("*/"), i + 2);
            end = end < 0 ? n : end + 2;
            blank(i, end);
            i = end - 1;
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'') || c == QLatin1Char('`')) {
            qsizetype end = i + 1;
            while (end < n && Text.at(end) != c)
                end += Text.at(end) == QLatin1Char('\\') ? 2 : 1;
            end = qMin(end, n - 1);
            const bool substitutes = c == QLatin1Char('`') && Text.mid(i, end - i).contains(QStringLiteral("${"));
            blank(i + 1, end);
            if (substitutes && end > i + 1)
                out[i + 1] = QLatin1Char('@');
            i = end;
        }
    }
    return out;
}

bool IsOpening(QChar C)
{
    return C == QLatin1Char('{') || C == QLatin1Char('[') || C == QLatin1Char('(');
}
bool IsClosing(QChar C)
{
    return C == QLatin1Char('}') || C == QLatin1Char(']') || C == QLatin1Char(')');
}

// The index of the bracket that closes the one at Open, or the end of the text.
qsizetype Closing(const QString& Code, qsizetype Open)
{
    int depth = 0;
    for (qsizetype i = Open; i < Code.size(); ++i) {
        if (IsOpening(Code.at(i)))
            ++depth;
        else if (IsClosing(Code.at(i)) && --depth == 0)
            return i;
    }
    return Code.size();
}

int LineOf(const QString& Code, qsizetype At)
{
    return int(Code.left(At).count(QLatin1Char('\n'))) + 1;
}

struct sObject {
    QString type;   // as written, qualifier included
    qsizetype open; // its brace
    qsizetype close;
};

// An object declaration: a type name (its last part capitalised), then its brace.
const QRegularExpression& ObjectOpening()
{
    static const QRegularExpression opening(QStringLiteral(R"((?<![\w.$])((?:[A-Za-z_]\w*\.)*[A-Z]\w*)\s*\{)"));
    return opening;
}

QList<sObject> Objects(const QString& Code)
{
    QList<sObject> objects;
    auto it = ObjectOpening().globalMatch(Code);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        const qsizetype open = match.capturedEnd() - 1;
        objects.append({match.captured(1), open, Closing(Code, open)});
    }
    return objects;
}

QString LastPart(const QString& Type)
{
    return Type.mid(Type.lastIndexOf(QLatin1Char('.')) + 1);
}

struct sBinding {
    QString name;
    qsizetype at;    // where the name begins
    qsizetype value; // where its value begins
    qsizetype end;   // just past its value
};

// Whether a value goes on past the line break at At: the line ends in an operator, or the next one
// begins with one.
bool GoesOn(const QString& Code, qsizetype At)
{
    static const QString operators = QStringLiteral("?:+-*/%&|=<>!,.");
    qsizetype before = At - 1;
    while (before >= 0 && Code.at(before).isSpace())
        --before;
    if (before >= 0 && operators.contains(Code.at(before)))
        return true;
    qsizetype after = At;
    while (after < Code.size() && Code.at(after).isSpace())
        ++after;
    return after < Code.size() && operators.contains(Code.at(after)) && Code.at(after) != QLatin1Char('!');
}

// The end of the value that begins at From: a line break or a ';' outside every bracket, where the value
// does not go on, or the end of the object at Limit.
qsizetype ValueEnd(const QString& Code, qsizetype From, qsizetype Limit)
{
    int depth = 0;
    for (qsizetype i = From; i < Limit; ++i) {
        const QChar c = Code.at(i);
        if (IsOpening(c))
            ++depth;
        else if (IsClosing(c))
            --depth;
        else if (depth == 0 && (c == QLatin1Char(';') || (c == QLatin1Char('\n') && !GoesOn(Code, i))))
            return i;
    }
    return Limit;
}

// The bindings of an object's own (`name: value` at the start of a statement in its body, outside its
// children and every bracket).
QList<sBinding> OwnBindings(const QString& Code, const sObject& Object)
{
    static const QRegularExpression binding(QStringLiteral(R"(([a-z_]\w*)\s*:(?!:))"));
    QList<sBinding> bindings;
    int depth = 0;
    bool statementStart = true;
    for (qsizetype i = Object.open + 1; i < Object.close; ++i) {
        const QChar c = Code.at(i);
        if (c.isSpace()) {
            statementStart = statementStart || c == QLatin1Char('\n');
            continue;
        }
        if (depth == 0 && statementStart) {
            const QRegularExpressionMatch match = binding.match(Code, i, QRegularExpression::NormalMatch,
                                                                QRegularExpression::AnchorAtOffsetMatchOption);
            if (match.hasMatch()) {
                const qsizetype end = ValueEnd(Code, match.capturedEnd(), Object.close);
                bindings.append({match.captured(1), i, match.capturedEnd(), end});
                // The character that ends the value (a line break, a ';') starts the next statement.
                i = end - 1;
                statementStart = false;
                continue;
            }
        }
        statementStart = c == QLatin1Char(';');
        if (IsOpening(c))
            ++depth;
        else if (IsClosing(c) && --depth == 0 && c == QLatin1Char('}'))
            statementStart = true;
    }
    return bindings;
}

// A name, or a qualified one capitalised in every part (its first group holds the parts after the first).
const QRegularExpression& Name()
{
    static const QRegularExpression name(QStringLiteral(R"([A-Z]\w*((?:\s*\.\s*[A-Z]\w*)+)(?![\w$])|[A-Za-z_$][\w$]*)"));
    return name;
}

// Whether a value is a literal constant: numbers, strings, true, false, null, undefined, the values of
// enumerations, and arrays and records of them (a record's keys are names too). A value in braces is a
// block of code, not a record.
bool IsLiteralConstant(QStringView Value)
{
    static const QSet<QString> constants{QStringLiteral("true"), QStringLiteral("false"), QStringLiteral("null"),
                                         QStringLiteral("undefined")};
    const QString value = Value.trimmed().toString();
    if (value.isEmpty() || value.startsWith(QLatin1Char('{')))
        return false;
    QList<QChar> open;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c.isDigit()) {
            while (i + 1 < value.size() && (value.at(i + 1).isLetterOrNumber() || value.at(i + 1) == QLatin1Char('.')))
                ++i;
        } else if (c.isLetter() || c == QLatin1Char('_') || c == QLatin1Char('$')) {
            const QRegularExpressionMatch name =
                Name().match(value, i, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
            qsizetype next = name.capturedEnd();
            while (next < value.size() && value.at(next).isSpace())
                ++next;
            const QChar after = next < value.size() ? value.at(next) : QChar();
            const bool key = !open.isEmpty() && open.last() == QLatin1Char('{') && after == QLatin1Char(':');
            // An enumeration's value: a qualified name capitalised in every part, not called.
            const bool enumerator = !name.captured(1).isEmpty() && after != QLatin1Char('(') && after != QLatin1Char('.');
            if (!key && !enumerator && !constants.contains(name.captured(0)))
                return false;
            i = name.capturedEnd() - 1;
        } else if (c == QLatin1Char('[') || c == QLatin1Char('{')) {
            open.append(c);
        } else if (c == QLatin1Char(']') || c == QLatin1Char('}')) {
            if (open.isEmpty())
                return false;
            open.removeLast();
        } else if (!c.isSpace() && !QStringLiteral("\"'`,:.-+").contains(c)) {
            return false;
        }
    }
    return true;
}

// Whether a value is an object declared in place.
bool IsDeclaredObject(const QString& Code, const sBinding& Binding)
{
    qsizetype start = Binding.value;
    while (start < Binding.end && Code.at(start).isSpace())
        ++start;
    return ObjectOpening()
        .match(Code, start, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption)
        .hasMatch();
}

} // namespace

sRepeaterTypes RepeaterTypes(const QList<QPair<QString, QString>>& NamedDocuments)
{
    QList<QPair<QString, QString>> roots;
    for (const auto& [name, text] : NamedDocuments) {
        const QString code = Blanked(text);
        const QRegularExpressionMatch root = ObjectOpening().match(code);
        if (root.hasMatch())
            roots.append({name, LastPart(root.captured(1))});
    }
    sRepeaterTypes types{{kRepeater}, {kDelegateRepeater}};
    // A document rooted in a document rooted in a repeater is a repeater too: follow until nothing is added.
    for (bool added = true; added;) {
        added = false;
        for (const auto& [name, rootType] : roots) {
            QStringList* kind = types.plain.contains(rootType)        ? &types.plain
                                : types.delegating.contains(rootType) ? &types.delegating
                                                                      : nullptr;
            if (kind && !types.plain.contains(name) && !types.delegating.contains(name)) {
                kind->append(name);
                added = true;
            }
        }
    }
    return types;
}

QList<sRepeaterSite> ChangingRepeaterModels(const QString& Text, const sRepeaterTypes& Types)
{
    const QString code = Blanked(Text);
    QList<sRepeaterSite> sites;
    QStringList ids;
    for (const sObject& object : Objects(code)) {
        const QString type = LastPart(object.type);
        const bool plain = Types.plain.contains(type);
        if (!plain && !Types.delegating.contains(type))
            continue;
        for (const sBinding& binding : OwnBindings(code, object)) {
            const QStringView value = QStringView(code).mid(binding.value, binding.end - binding.value);
            if (binding.name == QLatin1String("id"))
                ids.append(value.trimmed().toString());
            else if (plain && binding.name == QLatin1String("model") && !IsLiteralConstant(value) &&
                     !IsDeclaredObject(code, binding))
                sites.append({LineOf(code, object.open), object.type,
                              QStringLiteral("model: %1").arg(Text.mid(binding.value, binding.end - binding.value)
                                                                  .simplified())});
            else if (!plain && (binding.name == QLatin1String("model") || binding.name == QLatin1String("delegate")))
                sites.append({LineOf(code, object.open), object.type,
                              QStringLiteral("its own %1, past its delegate model").arg(binding.name)});
        }
    }
    for (const QString& id : ids) {
        static const QString write = QStringLiteral(R"((?<![\w.$])%1\s*\.\s*model\s*=(?!=))");
        auto it = QRegularExpression(write.arg(QRegularExpression::escape(id))).globalMatch(code);
        while (it.hasNext()) {
            const QRegularExpressionMatch match = it.next();
            sites.append({LineOf(code, match.capturedStart()), id, QStringLiteral("model written from elsewhere")});
        }
    }
    return sites;
}

int RepeaterCount(const QString& Text, const sRepeaterTypes& Types)
{
    int count = 0;
    for (const sObject& object : Objects(Blanked(Text))) {
        const QString type = LastPart(object.type);
        count += Types.plain.contains(type) || Types.delegating.contains(type);
    }
    return count;
}

#include "sqltext.h"

namespace {
// SQLite's blanks: any other character, a no-break space included, is part
// of a token.
bool isBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\f' || c == u'\r'; }

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Letters, digits, '_', '$' and every character past ASCII make up a word.
bool isWordChar(QChar c)
{
    return c.unicode() >= 0x80 || isDigit(c) || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_' || c == u'$';
}

QChar foldedChar(QChar c) { return c >= u'A' && c <= u'Z' ? QChar(c.unicode() + (u'a' - u'A')) : c; }

QString folded(QStringView text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text)
        result += foldedChar(c);
    return result;
}

// Where a quoted text opened at from ends, a doubled closing mark standing
// for itself; the text's end when it never closes.
qsizetype quotedEnd(const QString& sql, qsizetype from, QChar close, bool doubledEscapes)
{
    for (qsizetype i = from + 1; i < sql.size(); ++i) {
        if (sql[i] != close)
            continue;
        if (doubledEscapes && i + 1 < sql.size() && sql[i + 1] == close) {
            ++i;
            continue;
        }
        return i + 1;
    }
    return sql.size();
}

// The end of a comment that starts at from, or from itself when none does.
qsizetype commentEnd(const QString& sql, qsizetype from)
{
    const QStringView rest = QStringView(sql).mid(from);
    if (rest.startsWith(u"--")) {
        const qsizetype line = sql.indexOf(u'\n', from);
        return line < 0 ? sql.size() : line + 1;
    }
    if (rest.startsWith(u"/*")) {
        const qsizetype close = sql.indexOf(u"*/", from + 2);
        return close < 0 ? sql.size() : close + 2;
    }
    return from;
}

// A number as SQLite reads one (digits, a point, an exponent), with any
// word characters glued to it, which SQLite refuses.
qsizetype numberEnd(const QString& sql, qsizetype i)
{
    const auto digits = [&sql](qsizetype at) {
        while (at < sql.size() && isDigit(sql[at]))
            ++at;
        return at;
    };
    i = digits(i);
    if (i < sql.size() && sql[i] == u'.')
        i = digits(i + 1);
    if (i < sql.size() && (sql[i] == u'e' || sql[i] == u'E')) {
        qsizetype exponent = i + 1;
        if (exponent < sql.size() && (sql[exponent] == u'+' || sql[exponent] == u'-'))
            ++exponent;
        if (exponent < sql.size() && isDigit(sql[exponent]))
            i = digits(exponent);
    }
    while (i < sql.size() && isWordChar(sql[i]))
        ++i;
    return i;
}

// The operators SQLite reads as one token, longest first.
qsizetype operatorEnd(const QString& sql, qsizetype i)
{
    static const char16_t* const operators[] = {u"->>", u"||", u"<=", u">=", u"==", u"!=", u"<>", u"<<", u">>", u"->"};
    const QStringView rest = QStringView(sql).mid(i);
    for (const char16_t* op : operators) {
        if (rest.startsWith(op))
            return i + QStringView(op).size();
    }
    return i + 1;
}

// A quoted name's text, its doubled marks undone, quoted one way.
QString quotedName(QStringView token)
{
    const QChar close = token.front() == u'[' ? u']' : token.front();
    // One that never closes is no name SQLite reads: it stays as written.
    if (token.size() < 2 || token.back() != close)
        return token.toString();
    QString text = token.mid(1, token.size() - 2).toString();
    if (close != u']')
        text.replace(QString(2, close), QString(close));
    return QLatin1Char('"') + text.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}
}

QStringList SqlText::tokens(const QString& sql)
{
    QStringList tokens;
    qsizetype i = 0;
    while (i < sql.size()) {
        const QChar c = sql[i];
        if (isBlank(c)) {
            ++i;
            continue;
        }
        if (const qsizetype comment = commentEnd(sql, i); comment != i) {
            i = comment;
            continue;
        }
        qsizetype end;
        if (c == u'\'') {
            end = quotedEnd(sql, i, c, true);
            tokens << sql.mid(i, end - i);
        } else if ((c == u'x' || c == u'X') && i + 1 < sql.size() && sql[i + 1] == u'\'') {
            end = quotedEnd(sql, i + 1, u'\'', false);
            tokens << sql.mid(i, end - i);
        } else if (c == u'"' || c == u'`' || c == u'[') {
            end = quotedEnd(sql, i, c == u'[' ? QChar(u']') : c, c != u'[');
            tokens << quotedName(QStringView(sql).mid(i, end - i));
        } else if (isDigit(c) || (c == u'.' && i + 1 < sql.size() && isDigit(sql[i + 1]))) {
            end = numberEnd(sql, i);
            tokens << folded(QStringView(sql).mid(i, end - i));
        } else if (isWordChar(c)) {
            end = i + 1;
            while (end < sql.size() && isWordChar(sql[end]))
                ++end;
            tokens << folded(QStringView(sql).mid(i, end - i));
        } else {
            end = operatorEnd(sql, i);
            tokens << sql.mid(i, end - i);
        }
        i = end;
    }
    return tokens;
}

QString SqlText::normalised(const QString& sql) { return tokens(sql).join(QLatin1Char(' ')); }

QString SqlText::foldedName(const QString& name) { return folded(name); }

/*
 * Limits an edit box by trimming what was just inserted instead of rejecting the whole change. The
 * textChanged connection keeps m_previous current, and validate compares it with the proposed text
 * to find the insertion. Lengths count code points, so a surrogate pair is never split.
 */
#include "MaxCharsValidator.h"

#include <QLineEdit>

#include <algorithm>

MaxCharsValidator::MaxCharsValidator(QLineEdit* edit, int nChars)
    : QValidator(edit),
      m_previous(edit->text()),
      m_limit(nChars)
{
    connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { m_previous = text; });
    edit->setValidator(this);
}

QValidator::State MaxCharsValidator::validate(QString& input, int& pos) const
{
    if (m_bypass || m_limit <= 0)
        return Acceptable;
    const QList<uint> before = m_previous.toUcs4();
    const QList<uint> after = input.toUcs4();
    if (after.size() <= m_limit)
        return Acceptable;

    // The change is one replaced stretch: what both texts share at the front and at the back stays.
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype prefix = 0;
    while (prefix < shorter && before[prefix] == after[prefix])
        ++prefix;
    qsizetype suffix = 0;
    // Stopping at shorter - prefix keeps a character from being counted at both ends.
    while (suffix < shorter - prefix && before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    const qsizetype inserted = after.size() - prefix - suffix;
    const qsizetype kept = prefix + suffix;
    const qsizetype room = std::max<qsizetype>(0, m_limit - kept);
    if (inserted <= room)
        return Acceptable;

    // With a limit of 5, pasting "XYZ" into the middle of "abcd" proposes "abXYZcd". Two
    // characters are kept at each end, leaving room for one, so the result is "abXcd" with the
    // cursor after X.
    QList<uint> result = before.mid(0, prefix);
    result.append(after.mid(prefix, room));
    const QString head = QString::fromUcs4(reinterpret_cast<const char32_t*>(result.constData()), result.size());
    result.append(before.mid(before.size() - suffix));
    input = QString::fromUcs4(reinterpret_cast<const char32_t*>(result.constData()), result.size());
    pos = static_cast<int>(head.size());
    return Acceptable;
}

void MaxCharsValidator::SetTextInFull(QLineEdit* edit, const QString& text)
{
    auto* validator = const_cast<MaxCharsValidator*>(dynamic_cast<const MaxCharsValidator*>(edit->validator()));
    if (validator == nullptr) {
        edit->setText(text);
        return;
    }
    validator->m_bypass = true;
    edit->setText(text);
    validator->m_bypass = false;
}

int CharCount(const QString& text)
{
    return static_cast<int>(text.toUcs4().size());
}

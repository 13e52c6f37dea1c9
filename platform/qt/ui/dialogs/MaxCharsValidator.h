// The character limit of an edit box, as the classic edit control keeps it: an insertion is cut to
// the room left under the limit, while a text already longer than the limit may still shrink.
#pragma once

#include <QString>
#include <QValidator>

class QLineEdit;

class MaxCharsValidator : public QValidator {
public:
    // Installs itself on the edit box; the box owns it.
    MaxCharsValidator(QLineEdit* edit, int nChars);

    void SetLimit(int nChars) { m_limit = nChars; }
    int Limit() const { return m_limit; }

    State validate(QString& input, int& pos) const override;

    // Puts a text into the box whole, whatever the limit, as loading a dialog does.
    static void SetTextInFull(QLineEdit* edit, const QString& text);

private:
    QString m_previous;  // the box's text before the change being validated
    int m_limit;
    bool m_bypass = false;
};

// Number of Unicode characters, counting a surrogate pair once.
int CharCount(const QString& text);

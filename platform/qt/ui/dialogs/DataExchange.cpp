/*
 * Copies text between a dialog's controls and CString variables and limits its length, in the
 * direction that m_bSaveAndValidate gives. DDX_Text looks the control up by its id; DDV_MaxChars
 * names no control and takes the last id from the exchange object, so it belongs right after the
 * DDX_Text of the same field. Once the exchange has failed, both return at once, so one bad field
 * gives one message.
 */
#include "DataExchange.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include <string>

#include "AfxMessageBox.h"
#include "CDataExchange.h"
#include "CString.h"
#include "CDialogState.h"
#include "DialogBuilder.h"
#include "MaxCharsValidator.h"
#include "QtString.h"

namespace {

QWidget* ControlOf(CDataExchange* pDX, int nIDC)
{
    return FindDialogControl(native::DialogWidgetOf(pDX->m_pDlgWnd), nIDC);
}

QString TextOfControl(QWidget* control)
{
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        return edit->text();
    if (auto* label = qobject_cast<QLabel*>(control))
        return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        return button->text();
    if (auto* group = qobject_cast<QGroupBox*>(control))
        return group->title();
    return {};
}

void SetTextOfControl(QWidget* control, const QString& text)
{
    // The box may still carry the limit of an earlier load, and the text has to arrive whole in
    // spite of it.
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        MaxCharsValidator::SetTextInFull(edit, text);
    else if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setText(text);
    else if (auto* group = qobject_cast<QGroupBox*>(control))
        group->setTitle(text);
}

}  // namespace

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    if (pDX->HasFailed())
        return;
    pDX->PrepareEditCtrl(nIDC);
    QWidget* control = ControlOf(pDX, nIDC);
    // An id without a control leaves the variable untouched, while a control of an unsupported
    // kind reads as empty text.
    if (control == nullptr)
        return;
    if (pDX->m_bSaveAndValidate) {
        value = CString(utf8::FromQString(TextOfControl(control)));
    } else {
        SetTextOfControl(control, utf8::ToQString(value.view()));
    }
}

void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars)
{
    if (pDX->HasFailed())
        return;
    if (pDX->m_bSaveAndValidate) {
        // With nChars 5, five characters pass and a sixth brings the message and fails the
        // exchange.
        if (value.GetCharCount() > nChars) {
            CString message;
            message.Format("Please enter no more than %d characters.", nChars);
            AfxMessageBox(message, MB_ICONEXCLAMATION);
            pDX->Fail();
        }
        return;
    }
    auto* edit = qobject_cast<QLineEdit*>(ControlOf(pDX, pDX->GetLastControlID()));
    if (edit == nullptr)
        return;
    // Loading the same dialog again changes the limit of the validator already there instead of
    // adding a second one.
    if (auto* validator = const_cast<MaxCharsValidator*>(dynamic_cast<const MaxCharsValidator*>(edit->validator())))
        validator->SetLimit(nChars);
    else
        new MaxCharsValidator(edit, nChars);
}

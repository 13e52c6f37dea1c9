// Data exchange of a six-field dialog: loading in full, limits on typing and pasting,
// refusals in row order, and what the members hold after OK, a refusal, Cancel or Esc.
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "DialogDriver.h"
#include "AfxMessageBox.h"
#include "AfxRes.h"
#include "CDataExchange.h"
#include "CDialog.h"
#include "CString.h"
#include "CreationSeam.h"
#include "DataExchange.h"
#include "DialogBuilder.h"
#include "MaxCharsValidator.h"
#include "TestResources.h"

namespace {

using namespace testres;

using Texts = std::array<std::string, 6>;  // A, B, C, D, E, F

// Six rows with their limits, in the order A to F, exchanged with the tests' fields dialog.
class CFieldsDlg : public CDialog {
public:
    CFieldsDlg() : CDialog(testres::IDD_FIELDS) {}

    // Set and Get touch only the members, never the boxes. Texts reach the boxes when the dialog
    // loads and come back when OK saves them.
    void Set(const Texts& texts)
    {
        m_strA = texts[0];
        m_strB = texts[1];
        m_strC = texts[2];
        m_strD = texts[3];
        m_strE = texts[4];
        m_strF = texts[5];
    }
    Texts Get() const { return {m_strA.str(), m_strB.str(), m_strC.str(), m_strD.str(), m_strE.str(), m_strF.str()}; }

protected:
    // Runs in both directions, loading the boxes and saving them. Each limit check directly
    // follows the transfer of its own field, so a refusal stops the exchange at that row: rows
    // above and the refused one are already stored, rows below keep their old members. Changing
    // the order changes which field is refused first.
    void DoDataExchange(CDataExchange* pDX) override
    {
        CDialog::DoDataExchange(pDX);
        DDX_Text(pDX, IDC_FIELD_A, m_strA);
        DDV_MaxChars(pDX, m_strA, 3);
        DDX_Text(pDX, IDC_FIELD_B, m_strB);
        DDV_MaxChars(pDX, m_strB, 3);
        DDX_Text(pDX, IDC_FIELD_C, m_strC);
        DDV_MaxChars(pDX, m_strC, 4);
        DDX_Text(pDX, IDC_FIELD_D, m_strD);
        DDV_MaxChars(pDX, m_strD, 5);
        DDX_Text(pDX, IDC_FIELD_E, m_strE);
        DDV_MaxChars(pDX, m_strE, 3);
        DDX_Text(pDX, IDC_FIELD_F, m_strF);
        DDV_MaxChars(pDX, m_strF, 3);
    }

private:
    CString m_strA, m_strB, m_strC, m_strD, m_strE, m_strF;
};

// Gives null when the control is not a line edit. The helpers use the result at once, so nID must
// name one of the six boxes.
QLineEdit* Box(QDialog* dialog, int nID)
{
    return qobject_cast<QLineEdit*>(FindDialogControl(dialog, nID));
}

// Key presses that carry each character as their text, as a keyboard layout with Polish letters sends them.
void TypeAtEnd(QDialog* dialog, int nID, const QString& text)
{
    QLineEdit* edit = Box(dialog, nID);
    edit->setFocus();
    // Moves the cursor to the end without marking, which also drops any selection, so that the
    // typed text is added instead of replacing what was selected.
    edit->end(false);
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(edit, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(edit, &release);
    }
}

// Pastes through the real clipboard and the keyboard shortcut, so the text arrives as one piece
// and not character by character. The clipboard's former content is lost.
void PasteAtEnd(QDialog* dialog, int nID, const QString& text)
{
    QLineEdit* edit = Box(dialog, nID);
    edit->setFocus();
    edit->end(false);
    QApplication::clipboard()->setText(text);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
}

void Backspaces(QDialog* dialog, int nID, int count)
{
    QLineEdit* edit = Box(dialog, nID);
    edit->setFocus();
    // A refused box comes back with its whole text selected, and the first Backspace would then
    // clear it. Dropping the selection first makes one press turn "-10." into "-10".
    edit->end(false);
    for (int i = 0; i < count; ++i)
        QTest::keyClick(edit, Qt::Key_Backspace);
}

void ClickOk(QDialog* dialog)
{
    qobject_cast<QPushButton*>(FindDialogControl(dialog, IDOK))->click();
}

// What the script saw while the dialog was open.
struct Seen {
    std::vector<QString> boxes;  // texts read with Look
    std::vector<int> focus;      // control ids with Focus
    std::vector<QString> selections;
};

void Look(QDialog* dialog, int nID, Seen& seen)
{
    seen.boxes.push_back(Box(dialog, nID)->text());
}

// Adds one entry to both lists, so focus and selections stay in step. No focused widget is
// recorded as 0, and a widget other than a line edit, such as the OK button, gives an empty
// selection.
void Focus(Seen& seen)
{
    QWidget* widget = QApplication::focusWidget();
    seen.focus.push_back(widget != nullptr ? DialogControlId(widget) : 0);
    auto* edit = qobject_cast<QLineEdit*>(widget);
    seen.selections.push_back(edit != nullptr ? edit->selectedText() : QString());
}

// One run of the dialog: the members before, the script that acts on the open dialog, and then
// everything expected afterwards. The script must end by closing the dialog, as the modal call
// does not return until then.
struct ExchangeCase {
    const char* name;
    Texts before;
    std::function<void(QDialog*, Seen&)> script;
    int result;
    Texts after;
    std::vector<std::string> messages;
    std::vector<QString> boxes;
    std::vector<int> focus;
    std::vector<QString> selections;
};

// Three characters each, which just meets the smallest limit, so pressing OK on these texts raises
// no refusal.
const Texts kTens{"10.", "10.", "10.", "10.", "10.", "10."};

std::vector<ExchangeCase> Cases()
{
    return {
        {"load shows every text whole and focuses OK",
         {"-10.", "10.", "1.2e-002", "10.", "10.", "10."},
         [](QDialog* d, Seen& s) {
             Look(d, IDC_FIELD_A, s);
             Look(d, IDC_FIELD_C, s);
             Focus(s);
             QTest::keyClick(d, Qt::Key_Escape);
         },
         IDCANCEL,
         {"-10.", "10.", "1.2e-002", "10.", "10.", "10."},
         {},
         {"-10.", "1.2e-002"},
         {IDOK},
         {""}},
        {"typing stops at each box's limit",
         {"", "", "", "", "", ""},
         [](QDialog* d, Seen& s) {
             // Seven characters are more than the largest limit of 5, so every box has to cut the
             // typing short.
             for (int id : {IDC_FIELD_A, IDC_FIELD_B, IDC_FIELD_C, IDC_FIELD_D, IDC_FIELD_E, IDC_FIELD_F}) {
                 TypeAtEnd(d, id, "1234567");
                 Look(d, id, s);
             }
             ClickOk(d);
         },
         IDOK,
         {"123", "123", "1234", "12345", "123", "123"},
         {},
         {"123", "123", "1234", "12345", "123", "123"},
         {},
         {}},
        {"pasting inserts only what fits",
         {"1", "", "", "", "", ""},
         [](QDialog* d, Seen& s) {
             // Box A holds one character of its three, so only "ab" fits. Box D takes "xyz" whole,
             // and then has room for two of the next three, giving "xyzuv".
             PasteAtEnd(d, IDC_FIELD_A, "abcdef");
             PasteAtEnd(d, IDC_FIELD_D, "xyz");
             PasteAtEnd(d, IDC_FIELD_D, "uvw");
             Look(d, IDC_FIELD_A, s);
             Look(d, IDC_FIELD_D, s);
             ClickOk(d);
         },
         IDOK,
         {"1ab", "", "", "xyzuv", "", ""},
         {},
         {"1ab", "xyzuv"},
         {},
         {}},
        {"an over-long text cannot grow but may shrink",
         {"-10.", "10.", "10.", "10.", "10.", "10."},
         [](QDialog* d, Seen& s) {
             // The text has four characters against a limit of three, so the 5 is refused. One
             // Backspace brings it down to three, where the 7 is refused as well because the box
             // is now full.
             TypeAtEnd(d, IDC_FIELD_A, "5");
             Look(d, IDC_FIELD_A, s);
             Backspaces(d, IDC_FIELD_A, 1);
             Look(d, IDC_FIELD_A, s);
             TypeAtEnd(d, IDC_FIELD_A, "7");
             Look(d, IDC_FIELD_A, s);
             ClickOk(d);
         },
         IDOK,
         {"-10", "10.", "10.", "10.", "10.", "10."},
         {},
         {"-10.", "-10", "-10"},
         {},
         {}},
        {"limits count characters, not bytes",
         {"", "", "", "", "", ""},
         [](QDialog* d, Seen& s) {
             // Each of these letters takes two bytes in UTF-8. Three of them are kept, six bytes
             // in all, and the fourth is refused.
             TypeAtEnd(d, IDC_FIELD_A, QString::fromUtf8("łóżź"));
             Look(d, IDC_FIELD_A, s);
             ClickOk(d);
         },
         IDOK,
         {"łóż", "", "", "", "", ""},
         {},
         {QString::fromUtf8("łóż")},
         {},
         {}},
        {"A is refused before C, then C once A fits",
         {"-10.", "10.", "1.2e-002", "10.", "10.", "10."},
         [](QDialog* d, Seen& s) {
             // The first OK stops at A. The second stores A and B and stops at C, so B ends as 7
             // while the 8 in D never reaches its member. Escape then closes the dialog without
             // undoing what was stored.
             Box(d, IDC_FIELD_B)->setText("7");
             Box(d, IDC_FIELD_D)->setText("8");
             ClickOk(d);
             Focus(s);
             Backspaces(d, IDC_FIELD_A, 1);
             ClickOk(d);
             Focus(s);
             QTest::keyClick(d, Qt::Key_Escape);
         },
         IDCANCEL,
         {"-10", "7", "1.2e-002", "10.", "10.", "10."},
         {"Please enter no more than 3 characters.", "Please enter no more than 4 characters."},
         {},
         {IDC_FIELD_A, IDC_FIELD_C},
         {"-10.", "1.2e-002"}},
        {"after a refusal at A only A is stored",
         {"100.", "10.", "10.", "10.", "10.", "10."},
         [](QDialog* d, Seen&) {
             // B comes after the refused A, so its 5 must not be stored.
             Box(d, IDC_FIELD_B)->setText("5");
             ClickOk(d);
             d->close();
         },
         IDCANCEL,
         {"100.", "10.", "10.", "10.", "10.", "10."},
         {"Please enter no more than 3 characters."},
         {},
         {},
         {}},
        {"Cancel leaves the members",
         kTens,
         [](QDialog* d, Seen&) {
             TypeAtEnd(d, IDC_FIELD_A, "9");
             // Emptying F is the change that would show if Cancel saved. The 9 typed into A finds
             // the box already full.
             Box(d, IDC_FIELD_F)->clear();
             qobject_cast<QPushButton*>(FindDialogControl(d, IDCANCEL))->click();
         },
         IDCANCEL,
         kTens,
         {},
         {},
         {},
         {}},
        {"Esc leaves the members",
         kTens,
         [](QDialog* d, Seen&) {
             Box(d, IDC_FIELD_C)->clear();
             QTest::keyClick(Box(d, IDC_FIELD_C), Qt::Key_Escape);
         },
         IDCANCEL,
         kTens,
         {},
         {},
         {},
         {}},
        {"Enter in a box presses OK; an emptied box stores an empty text",
         kTens,
         [](QDialog* d, Seen&) {
             Box(d, IDC_FIELD_E)->clear();
             // D has a limit of 5, so "10." has room for the extra character and becomes "10.5".
             TypeAtEnd(d, IDC_FIELD_D, "5");
             QTest::keyClick(Box(d, IDC_FIELD_D), Qt::Key_Return);
         },
         IDOK,
         {"10.", "10.", "10.", "10.5", "", "10."},
         {},
         {},
         {},
         {}},
    };
}

// Replaces message boxes with a hook that notes the text and answers OK, so a refusal does not
// leave the test waiting for a person.
class DataExchange : public ::testing::TestWithParam<std::size_t> {
protected:
    void SetUp() override
    {
        AfxSetMessageBoxHook([this](std::string_view text, UINT) {
            messages.emplace_back(text);
            return IDOK;
        });
    }
    // The hook holds a pointer to this fixture and must be removed before the fixture is
    // destroyed.
    void TearDown() override { AfxSetMessageBoxHook({}); }
    std::vector<std::string> messages;
};

TEST_P(DataExchange, FollowsTheExchangeRules)
{
    // Taken as a copy, because the list returned by Cases() is gone at the end of this statement
    // and a reference into it would dangle.
    const ExchangeCase c = Cases()[GetParam()];
    SCOPED_TRACE(c.name);
    CFieldsDlg dlg;
    dlg.Set(c.before);
    Seen seen;
    const int result = RunModal([&] { return dlg.DoModal(); }, [&](QDialog* dialog) { c.script(dialog, seen); });
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(dlg.Get(), c.after);
    EXPECT_EQ(messages, c.messages);
    EXPECT_EQ(seen.boxes, c.boxes);
    EXPECT_EQ(seen.focus, c.focus);
    EXPECT_EQ(seen.selections, c.selections);
}

// The range excludes its end, so the indexes match the list exactly and a new case is picked up
// without a change here.
INSTANTIATE_TEST_SUITE_P(Cases, DataExchange, ::testing::Range<std::size_t>(0, Cases().size()));

TEST(DataExchangeNoWindow, AFailedCreationExchangesNothing)
{
    const Texts before{"-10.", "a", "b", "c", "d", "e"};
    CFieldsDlg dlg;
    dlg.Set(before);
    creation::SetFailure(CreationStep::DialogCreate);
    const int result = dlg.DoModal();
    creation::ClearFailures();
    EXPECT_EQ(result, -1);
    EXPECT_EQ(dlg.Get(), before);
}

TEST(MaxCharsValidator, ReplacingInsideAnOverlongTextOnlyDeletes)
{
    QLineEdit edit;
    new MaxCharsValidator(&edit, 3);
    // The text is set past the limit on purpose: six characters where three are allowed.
    MaxCharsValidator::SetTextInFull(&edit, "abcdef");
    EXPECT_EQ(edit.text(), "abcdef");
    // Selects "bc". Putting X in its place would leave five characters, still over the limit, so
    // the selection is deleted and nothing is inserted.
    edit.setSelection(1, 2);
    QTest::keyClicks(&edit, "X");
    EXPECT_EQ(edit.text(), "adef");
    // Selects "ad" of "adef". X takes its place and makes "Xef", exactly three characters, so the
    // Y that follows is refused.
    edit.setSelection(0, 2);
    QTest::keyClicks(&edit, "XY");
    EXPECT_EQ(edit.text(), "Xef");
    // The second character lies outside the basic plane and takes two QChars, so the string's
    // length is 3 while its character count is 2.
    EXPECT_EQ(CharCount(QString::fromUtf8("ż\U0001F600")), 2);
}

}  // namespace

// The program's two dialogs as a user sees them: the coefficients dialog with its formula picture,
// its tab order and its focus shown, and the About box with the program's icon and texts.
#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "AfxRes.h"
#include "CDialog.h"
#include "DialogBuilder.h"
#include "DialogDriver.h"
#include "Wsp.h"
#include "resource.h"

namespace {

// Opens the program's dialogs modally and examines them from a callback that runs while they are
// open. Each callback copies what it needs into locals, then sends Escape or Return so that
// DoModal returns; without that key the modal loop would not end. The checks follow once the
// dialog has closed. The two coefficients tests track the keyboard focus by control id, reading it
// anew after every Tab, while the About test collects the labels' contents.
int FocusId()
{
    QWidget* pFocus = QApplication::focusWidget();
    // Zero stands for no focus, so a lost focus shows up as a wrong id in the visited list.
    return pFocus != nullptr ? DialogControlId(pFocus) : 0;
}

TEST(ProgramDialogs, CoefficientsShowTheFormulaAboveSixBoxesAndTabWalksOkCancelThenABCFED)
{
    CWsp dlg;
    QString title;
    QSize picture;
    QStringList groups;
    std::vector<int> visited;
    const int result = RunModal([&] { return dlg.DoModal(); },
                                [&](QDialog* pDialog) {
                                    title = pDialog->windowTitle();
                                    // Text labels have a null pixmap, which is how the picture is
                                    // told from them.
                                    for (QLabel* pLabel : pDialog->findChildren<QLabel*>())
                                        if (!pLabel->pixmap().isNull())
                                            picture = pLabel->size();
                                    for (QGroupBox* pGroup : pDialog->findChildren<QGroupBox*>())
                                        groups << pGroup->title();
                                    visited.push_back(FocusId());
                                    // Eight stops need eight Tabs to come round: with the starting
                                    // focus that makes nine ids, the last one IDOK again.
                                    for (int i = 0; i < 8; ++i) {
                                        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                                        visited.push_back(FocusId());
                                    }
                                    QTest::keyClick(pDialog, Qt::Key_Escape);
                                });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(title, QString::fromUtf8("Współczynniki przebiegu"));
    EXPECT_EQ(picture, QSize(254, 45)) << "the picture takes the formula bitmap's size";
    EXPECT_EQ(groups, QStringList({"A", "B", "C", "F", "E", "D"}));
    EXPECT_EQ(visited, (std::vector<int>{IDOK, IDCANCEL, IDC_A, IDC_B, IDC_C, IDC_F, IDC_E, IDC_D, IDOK}));
}

// A keyboard user sees where the focus is: each tab stop looks different while it has the focus
// from what it looks like while a box of another letter has it.
TEST(ProgramDialogs, EveryTabStopOfTheCoefficientsDialogShowsItHasTheFocus)
{
    const std::vector<int> stops = {IDOK, IDCANCEL, IDC_A, IDC_B, IDC_C, IDC_F, IDC_E, IDC_D};
    // Two pictures are kept for each stop: one while it has the focus and one while a letter box
    // other than itself has it.
    std::map<int, QImage> focused;
    std::map<int, QImage> elsewhere;
    CWsp dlg;
    RunModal([&] { return dlg.DoModal(); },
             [&](QDialog* pDialog) {
                 std::map<int, QWidget*> controls;
                 for (QWidget* pControl : pDialog->findChildren<QWidget*>())
                     controls[DialogControlId(pControl)] = pControl;
                 // A full round of Tab first: the focus is drawn once the keyboard has moved it.
                 for (std::size_t round = 0; round < 2; ++round) {
                     for (std::size_t i = 0; i < stops.size(); ++i) {
                         QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                         const int now = FocusId();
                         // The first round only moves the focus, ending where it began, so the
                         // second visits the same stops in the same order.
                         if (round == 0)
                             continue;
                         for (int id : stops) {
                             const QImage look = controls[id]->grab().toImage();
                             // With the focus on IDC_A, A's focused look and the other seven
                             // stops' unfocused looks are stored; A's own unfocused look is taken
                             // when IDC_B has the focus. No button is thus compared with its look
                             // while the other button has the focus.
                             if (id == now)
                                 focused[id] = look;
                             else if (now == (id == IDC_A ? IDC_B : IDC_A))
                                 elsewhere[id] = look;
                         }
                     }
                 }
                 QTest::keyClick(pDialog, Qt::Key_Escape);
             });
    for (int id : stops) {
        // Checked before the lookups below, because operator[] on a missing id would insert a null
        // image and compare that instead.
        ASSERT_TRUE(focused.count(id) == 1 && elsewhere.count(id) == 1) << "control " << id << " never seen";
        EXPECT_NE(focused[id], elsewhere[id]) << "control " << id << " looks the same with and without the focus";
    }
}

// Adds nothing to CDialog but the template id, so the contents and the answer to Return come from
// the template and the base class.
class CAboutBox : public CDialog {
public:
    CAboutBox() : CDialog(IDD_ABOUTBOX) {}
};

TEST(ProgramDialogs, AboutBoxShowsTheProgramsIconAndTextsAndEndsOnEnter)
{
    CAboutBox about;
    QString title;
    QStringList texts;
    QSize icon;
    const int result = RunModal([&] { return about.DoModal(); },
                                [&](QDialog* pDialog) {
                                    title = pDialog->windowTitle();
                                    for (QLabel* pLabel : pDialog->findChildren<QLabel*>()) {
                                        // Each label is either the picture or a text, so an
                                        // unexpected extra text label would make the list
                                        // comparison fail.
                                        if (!pLabel->pixmap().isNull())
                                            icon = pLabel->size();
                                        else
                                            texts << pLabel->text();
                                    }
                                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                                });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(title, "About Sinelog");
    EXPECT_EQ(icon, QSize(32, 32)) << "the icon control takes the icon's size";
    EXPECT_EQ(texts, QStringList({"Projekt nr 4", "Edmik Sinelog ReKOL gr. 1"}));
}

}  // namespace

// The coefficients command as a user meets it: the real dialog, driven from the keyboard.
#include <gtest/gtest.h>

#include <QLineEdit>

#include <sys/resource.h>

#include <array>
#include <thread>
#include <random>
#include <chrono>
#include <bit>
#include <csignal>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "SinelogDoc.h"
#include "AfxMessageBox.h"
#include "AfxRes.h"
#include "CView.h"
#include "CreationSeam.h"
#include "CrtConvert.h"
#include "FileDialog.h"
#include "resource.h"
#include "DialogDriver.h"
#include "TempDir.h"

namespace {

using Coefficients = std::array<double, 6>;
// The coefficients a newly created document holds, in letter order: index 0 is A and index 5 is F.
// Get, Set and the expected values in the tests use the same order.
constexpr Coefficients kDefaults = {10, 10, 10, 10, 10, 10};
// The edit boxes in the order of Coefficients, so kEdits[i] shows coefficient i. This is letter
// order, which differs from the Tab order of the dialog.
constexpr int kEdits[] = {IDC_A, IDC_B, IDC_C, IDC_D, IDC_E, IDC_F};

// A view that only counts the document's requests to repaint.
class CCountingView : public CView {
public:
    void OnDraw(CDC*) override {}
    void OnUpdate(CView*, LPARAM, CObject*) override { ++m_nUpdates; }
    int m_nUpdates = 0;
};

class DocumentTest : public ::testing::Test {
protected:
    // Builds the document through its runtime class, attaches the counting view and diverts
    // message boxes into m_messages. The hook answers IDOK at once, so a refused OK in the dialog
    // does not wait for a user.
    void SetUp() override
    {
        m_pDoc.reset(static_cast<CSinelogDoc*>(RUNTIME_CLASS(CSinelogDoc)->CreateObject()));
        ASSERT_NE(m_pDoc, nullptr);
        m_pDoc->AddView(&m_view);
        AfxSetMessageBoxHook([this](std::string_view text, UINT) {
            m_messages.emplace_back(text);
            return IDOK;
        });
    }
    void TearDown() override
    {
        // The hook's lambda holds this, so it has to be gone before the fixture is destroyed.
        AfxSetMessageBoxHook({});
        creation::ClearFailures();
        // m_view is declared after m_pDoc and is therefore destroyed before it. Detaching it here
        // keeps the document from holding a pointer to a dead view.
        m_pDoc->RemoveView(&m_view);
    }

    // Copies the document's six coefficients out in letter order. GetCoefficients hands over an
    // array made with new[], which the caller has to free.
    Coefficients Get() const
    {
        double* p = m_pDoc->m_waveform.GetCoefficients();
        Coefficients c = {p[0], p[1], p[2], p[3], p[4], p[5]};
        delete[] p;
        return c;
    }
    // Writes straight into the waveform, past the dialog and its length limits. It neither
    // repaints nor marks the document modified, so the tests can use it to prepare a state and
    // still expect zero updates and an unmodified document.
    void Set(const Coefficients& c) { m_pDoc->m_waveform.SetCoefficients(c[0], c[1], c[2], c[3], c[4], c[5]); }

    // Sends the coefficients command through the document's message map while script drives the dialog.
    void Wsp(const DialogScript& script)
    {
        // The command runs the dialog while script presses the keys, and Wsp returns after the
        // command has ended. OnCmdMsg must report the command as handled, even when the user
        // cancels.
        const bool opened =
            RunWithDialog([this] { EXPECT_TRUE(m_pDoc->OnCmdMsg(ID_WSP, CN_COMMAND, nullptr, nullptr)); }, script);
        EXPECT_TRUE(opened) << "the coefficients dialog did not open";
    }

    std::unique_ptr<CSinelogDoc> m_pDoc;
    CCountingView m_view;
    std::vector<std::string> m_messages;
};

// Compares as numbers, within a few units in the last place. It cannot tell -0 from 0 and fails on
// NaN; ExpectSameBits is there for such values.
void ExpectCoefficients(const Coefficients& actual, const Coefficients& expected)
{
    for (int i = 0; i < 6; ++i)
        EXPECT_DOUBLE_EQ(actual[i], expected[i]) << "coefficient "
                                                 << "ABCDEF"[i];
}

TEST_F(DocumentTest, FirstOpeningShowsTenPointSixTimesWithFocusOnOkAndTabsInTemplateOrder)
{
    std::vector<int> tabbed;
    Wsp([&](OpenDialog& dlg) {
        EXPECT_EQ(dlg.Title(), "Współczynniki przebiegu");
        for (int nID : kEdits)
            EXPECT_EQ(dlg.Text(nID).toStdString(), "10.") << "box " << nID;
        EXPECT_EQ(dlg.FocusId(), IDOK);
        // Two buttons and six boxes make eight stops, so the eighth Tab has to come back to OK,
        // where the focus began.
        for (int i = 0; i < 8; ++i) {
            dlg.Press(Qt::Key_Tab);
            tabbed.push_back(dlg.FocusId());
        }
        dlg.Press(Qt::Key_Escape);
    });
    // The lower boxes are visited as F, E, D, against the letters. Sorting this list by letter
    // would break the test.
    const std::vector<int> expected = {IDCANCEL, IDC_A, IDC_B, IDC_C, IDC_F, IDC_E, IDC_D, IDOK};
    EXPECT_EQ(tabbed, expected);
}

TEST_F(DocumentTest, TabSelectsTheWholeTextSoTypingReplacesIt)
{
    Wsp([](OpenDialog& dlg) {
        // The text "10." already fills A's limit of three characters. The typed 2 can stand alone
        // in the box only because Tab selected the old text first.
        dlg.TabTo(IDC_A);
        EXPECT_EQ(dlg.SelectedText(IDC_A).toStdString(), "10.");
        dlg.Type("2");
        EXPECT_EQ(dlg.Text(IDC_A).toStdString(), "2");
        dlg.Press(Qt::Key_Escape);
    });
}

// One edit of one box, confirmed with Enter, and the number the document stores for it.
struct TypedCase {
    const char* name;
    int nID;
    const char* typed;  // nullptr empties the box
    int index;          // 0 = A ... 5 = F
    double stored;
};

// googletest finds this function by argument lookup and prints the case's name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const TypedCase& c, std::ostream* os)
{
    *os << c.name;
}

class TypedTextTest : public DocumentTest, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(TypedTextTest, OkStoresWhatTheTextReadsAsAndRepaints)
{
    const TypedCase& c = GetParam();
    Wsp([&](OpenDialog& dlg) {
        dlg.TabTo(c.nID);
        // TabTo leaves the whole text selected, so typing replaces it, and a single Backspace is
        // enough to empty the box.
        if (c.typed != nullptr)
            dlg.Type(QString::fromUtf8(c.typed));
        else
            dlg.Press(Qt::Key_Backspace);
        dlg.Press(Qt::Key_Return);
    });
    // The boxes left alone must still give 10 after the trip from number to text and back, so one
    // edited box changes one coefficient.
    Coefficients expected = kDefaults;
    expected[c.index] = c.stored;
    ExpectCoefficients(Get(), expected);
    EXPECT_EQ(m_view.m_nUpdates, 1);
    EXPECT_TRUE(m_messages.empty());
}

// A text is read as far as it makes a number: "3x" gives 3, "2,5" stops at the comma and gives 2,
// and "abc" or an empty box gives 0. None of these is reported as an error. The typed texts fit
// their boxes: ".012" has four characters, the limit of C, and "-10" has three, the limit of A.
INSTANTIATE_TEST_SUITE_P(Boxes, TypedTextTest,
                         ::testing::Values(TypedCase{"TwoIntoA", IDC_A, "2", 0, 2.0},
                                           TypedCase{"EmptiedB", IDC_B, nullptr, 1, 0.0},
                                           TypedCase{"LettersInE", IDC_E, "abc", 4, 0.0},
                                           TypedCase{"TrailingLetterInF", IDC_F, "3x", 5, 3.0},
                                           TypedCase{"DecimalCommaInC", IDC_C, "2,5", 2, 2.0},
                                           TypedCase{"ExponentInD", IDC_D, "1e2", 3, 100.0},
                                           TypedCase{"PointFirstInC", IDC_C, ".012", 2, 0.012},
                                           TypedCase{"MinusInA", IDC_A, "-10", 0, -10.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DocumentTest, OkWithoutChangesStoresTenSixTimesAndRepaints)
{
    Wsp([](OpenDialog& dlg) { dlg.Press(Qt::Key_Return); });
    ExpectCoefficients(Get(), kDefaults);
    // OK repaints even when no value changed, though such an OK does not mark the document
    // modified.
    EXPECT_EQ(m_view.m_nUpdates, 1);
}

TEST_F(DocumentTest, NextOpeningShowsTheStoredValueInItsTextForm)
{
    // The box receives "2", but the document keeps the number and not the text, so the next
    // opening writes it out anew as "2." with the point.
    Wsp([](OpenDialog& dlg) {
        dlg.TabTo(IDC_A);
        dlg.Type("2");
        dlg.Press(Qt::Key_Return);
    });
    Wsp([](OpenDialog& dlg) {
        EXPECT_EQ(dlg.Text(IDC_A).toStdString(), "2.");
        EXPECT_EQ(dlg.Text(IDC_B).toStdString(), "10.");
        dlg.Press(Qt::Key_Escape);
    });
}

TEST_F(DocumentTest, TextFormsAreShownWholeEvenBeyondTheBoxLimits)
{
    // The limits apply to typing and not to text the dialog puts in itself: 0.012 appears as
    // "1.2e-002", eight characters in a box that accepts four. Such a value must go in through Set
    // or through a shorter spelling.
    Set({-10, 100, 0.012, 0.0123, 2.5, 0});
    Wsp([](OpenDialog& dlg) {
        EXPECT_EQ(dlg.Text(IDC_A).toStdString(), "-10.");
        EXPECT_EQ(dlg.Text(IDC_B).toStdString(), "100.");
        EXPECT_EQ(dlg.Text(IDC_C).toStdString(), "1.2e-002");
        EXPECT_EQ(dlg.Text(IDC_D).toStdString(), "1.23e-002");
        EXPECT_EQ(dlg.Text(IDC_E).toStdString(), "2.5");
        EXPECT_EQ(dlg.Text(IDC_F).toStdString(), "0.");
        dlg.Press(Qt::Key_Escape);
    });
}

TEST_F(DocumentTest, TypingStopsAtEachBoxLimit)
{
    const struct {
        int nID;
        const char* kept;
    } limits[] = {{IDC_A, "123"}, {IDC_B, "123"}, {IDC_C, "1234"}, {IDC_D, "12345"}, {IDC_E, "123"}, {IDC_F, "123"}};
    // Eight digits are more than any box takes. TabTo selects the old "10.", so the first digit
    // clears it and the count starts from an empty box.
    Wsp([&](OpenDialog& dlg) {
        for (const auto& limit : limits) {
            dlg.TabTo(limit.nID);
            dlg.Type("12345678");
            EXPECT_EQ(dlg.Text(limit.nID).toStdString(), limit.kept) << "box " << limit.nID;
        }
        dlg.Press(Qt::Key_Escape);
    });
}

// Ways of leaving the dialog without OK after editing every box: nothing is stored or repainted.
class LeaveWithoutOkTest : public DocumentTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(LeaveWithoutOkTest, KeepsTheCoefficientsAndDoesNotRepaint)
{
    // Held as a std::string so that the comparison with "Esc" below compares characters and not
    // pointers.
    const std::string how = GetParam();
    Wsp([&](OpenDialog& dlg) {
        // All six boxes are edited, so a Cancel that stored even one of them would show up as a 7
        // in place of a 10.
        for (int nID : kEdits) {
            dlg.TabTo(nID);
            dlg.Type("7");
        }
        if (how == "Esc") {
            dlg.Press(Qt::Key_Escape);
        } else {
            // Space presses the button that has the focus, which makes this the keyboard's form of
            // a click on Cancel.
            dlg.TabTo(IDCANCEL);
            dlg.Press(Qt::Key_Space);
        }
    });
    ExpectCoefficients(Get(), kDefaults);
    EXPECT_EQ(m_view.m_nUpdates, 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, LeaveWithoutOkTest, ::testing::Values("Esc", "CancelButton"),
                         [](const auto& info) { return std::string(info.param); });

TEST_F(DocumentTest, MinusTenIsRefusedAtANextTimeUntilShortened)
{
    // The text form "-10." has four characters, one more than A accepts, so OK refuses a value the
    // dialog itself displayed. Typed as "-10" it fits and is stored.
    Set({-10, 10, 10, 10, 10, 10});
    Wsp([&](OpenDialog& dlg) {
        EXPECT_EQ(dlg.Text(IDC_A).toStdString(), "-10.");
        dlg.Press(Qt::Key_Return);
        // An assertion that fails in here leaves only the script; the checks after Wsp still run.
        ASSERT_TRUE(dlg.IsOpen());
        ASSERT_EQ(m_messages.size(), 1u);
        // The message names the limit of the box, 3 for A.
        EXPECT_NE(m_messages[0].find('3'), std::string::npos) << m_messages[0];
        EXPECT_EQ(dlg.FocusId(), IDC_A);
        EXPECT_EQ(dlg.SelectedText(IDC_A).toStdString(), "-10.");
        dlg.Type("-10");
        dlg.Press(Qt::Key_Return);
    });
    ExpectCoefficients(Get(), {-10, 10, 10, 10, 10, 10});
    // Two presses of Enter give one repaint: the refused OK must not reach the views.
    EXPECT_EQ(m_view.m_nUpdates, 1);
}

TEST_F(DocumentTest, CancelAfterARefusedOkKeepsEveryCoefficient)
{
    Set({10, 10, 0.012, 10, 10, 10});
    Wsp([&](OpenDialog& dlg) {
        EXPECT_EQ(dlg.Text(IDC_C).toStdString(), "1.2e-002");
        // B gets a valid new value and comes before C, whose text is too long. The refusal of C
        // must also keep B's 5 out of the document, so the values are stored together or not at
        // all.
        dlg.TabTo(IDC_B);
        dlg.Type("5");
        dlg.Press(Qt::Key_Return);
        ASSERT_TRUE(dlg.IsOpen());
        ASSERT_EQ(m_messages.size(), 1u);
        EXPECT_NE(m_messages[0].find('4'), std::string::npos) << m_messages[0];
        EXPECT_EQ(dlg.FocusId(), IDC_C);
        EXPECT_EQ(dlg.SelectedText(IDC_C).toStdString(), "1.2e-002");
        dlg.Press(Qt::Key_Escape);
    });
    ExpectCoefficients(Get(), {10, 10, 0.012, 10, 10, 10});
    EXPECT_EQ(m_view.m_nUpdates, 0);
}

TEST_F(DocumentTest, TwoTooLongTextsAreRefusedInLetterOrder)
{
    Set({-10, 10, 0.012, 10, 10, 10});
    Wsp([&](OpenDialog& dlg) {
        // The first Enter stops at A, the second gets past A and stops at C, and the third stores.
        // That makes two messages and one repaint.
        dlg.Press(Qt::Key_Return);
        EXPECT_EQ(dlg.FocusId(), IDC_A);
        dlg.Type("-10");
        dlg.Press(Qt::Key_Return);
        ASSERT_TRUE(dlg.IsOpen());
        EXPECT_EQ(dlg.FocusId(), IDC_C);
        dlg.Type(".012");
        dlg.Press(Qt::Key_Return);
    });
    EXPECT_EQ(m_messages.size(), 2u);
    ExpectCoefficients(Get(), {-10, 10, 0.012, 10, 10, 10});
    EXPECT_EQ(m_view.m_nUpdates, 1);
}

TEST_F(DocumentTest, TheTextFormIsNeverCutShort)
{
    Wsp([](OpenDialog& dlg) {
        dlg.TabTo(IDC_D);
        // Five characters fill D's limit exactly, and the same value comes back as "1.23e-002",
        // nine characters. The box must show them whole, since a cut such as "1.23e" would read as
        // another number.
        dlg.Type(".0123");
        dlg.Press(Qt::Key_Return);
    });
    Wsp([](OpenDialog& dlg) {
        EXPECT_EQ(dlg.Text(IDC_D).toStdString(), "1.23e-002");
        dlg.Press(Qt::Key_Escape);
    });
    EXPECT_DOUBLE_EQ(Get()[3], 0.0123);
}

TEST_F(DocumentTest, ADialogThatCannotBeCreatedStoresNothing)
{
    Set({1, 2, 3, 4, 5, 6});
    // Makes the next creation of the dialog fail; TearDown lifts this again. The command is sent
    // directly and not through Wsp, which would report the missing dialog as a failure.
    creation::SetFailure(CreationStep::DialogCreate);
    EXPECT_TRUE(m_pDoc->OnCmdMsg(ID_WSP, CN_COMMAND, nullptr, nullptr));
    ExpectCoefficients(Get(), {1, 2, 3, 4, 5, 6});
    EXPECT_EQ(m_view.m_nUpdates, 0);
}

// A new document resets the modified flag and the like, but the coefficients survive it.
TEST_F(DocumentTest, NewDocumentKeepsTheCoefficients)
{
    Set({1, 2, 3, 4, 5, 6});
    EXPECT_TRUE(m_pDoc->OnNewDocument());
    ExpectCoefficients(Get(), {1, 2, 3, 4, 5, 6});
}

// One showing of the dialog from given coefficients, and whether it leaves the document modified.
struct ModifyCase {
    const char* name;
    Coefficients start;
    int nID;  // the box typed into, or 0 for none
    const char* typed;
    Qt::Key leave;  // Return for OK, Escape for Cancel
    bool modified;
};

void PrintTo(const ModifyCase& c, std::ostream* os)
{
    *os << c.name;
}

class ModifiedFlagTest : public DocumentTest, public ::testing::WithParamInterface<ModifyCase> {};

// Starts from given coefficients, shows the dialog once and reads the modified flag. Set leaves
// the flag alone, so what is read comes from the dialog.
TEST_P(ModifiedFlagTest, OnlyAnOkThatChangesACoefficientsBitsMarksTheDocument)
{
    const ModifyCase& c = GetParam();
    Set(c.start);
    Wsp([&](OpenDialog& dlg) {
        if (c.nID != 0) {
            dlg.TabTo(c.nID);
            dlg.Type(QString::fromUtf8(c.typed));
        }
        dlg.Press(c.leave);
    });
    EXPECT_EQ(m_pDoc->IsModified(), c.modified ? TRUE : FALSE);
}

// "10" and "10." read as the same bits, so retyping the value is no change. -0 equals 0 under ==,
// so the case MinusZeroForZero passes only while the document compares bits. The case for F guards
// against a comparison that stops before the last box.
INSTANTIATE_TEST_SUITE_P(
    Showings, ModifiedFlagTest,
    ::testing::Values(ModifyCase{"UnchangedOk", kDefaults, 0, "", Qt::Key_Return, false},
                      ModifyCase{"SameValueRetyped", kDefaults, IDC_A, "10", Qt::Key_Return, false},
                      ModifyCase{"NewValueInA", kDefaults, IDC_A, "2", Qt::Key_Return, true},
                      ModifyCase{"NewValueInTheLastBoxRead", kDefaults, IDC_F, "3", Qt::Key_Return, true},
                      ModifyCase{"NewValueCancelled", kDefaults, IDC_A, "2", Qt::Key_Escape, false},
                      ModifyCase{"MinusZeroForZero", {0, 10, 10, 10, 10, 10}, IDC_A, "-0", Qt::Key_Return, true},
                      // Shown with five digits, the value comes back rounded: a change the user made with OK.
                      ModifyCase{"RoundedByTheTextForm", {10, 10, 10, 12345.6, 10, 10}, 0, "", Qt::Key_Return, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Saving and opening files, with Save As answered by a cancel that is counted.
class DocumentFileTest : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        // Returning nullopt stands for a cancelled dialog, so a save that turns to Save As ends
        // there without writing. m_asked then shows that the question was put.
        AfxSetFileDialogHook([this](FileDialogKind kind, std::string_view) -> std::optional<std::string> {
            m_asked.push_back(kind);
            return std::nullopt;
        });
    }
    void TearDown() override
    {
        // This hook holds this as well and is cleared before the base class takes the document
        // apart.
        AfxSetFileDialogHook({});
        DocumentTest::TearDown();
    }

    std::string File(const std::string& name) const { return (m_dir / name).string(); }
    static void Write(const std::string& path, const std::string& text)
    {
        // Binary mode keeps the bytes as given. The unnamed stream is closed at the end of the
        // statement, so the file is complete before the document opens it.
        std::ofstream(path, std::ios::binary) << text;
    }
    // Gives the file's exact bytes. A file that cannot be opened reads as empty, the same as an
    // empty file.
    static std::string Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // Declared before m_dir, whose initialiser calls it; members are initialised in the order of
    // declaration.
    const TempDir m_temp;
    const std::filesystem::path m_dir = m_temp.Dir();
    std::vector<FileDialogKind> m_asked;
};

std::uint64_t Bits(double value)
{
    return std::bit_cast<std::uint64_t>(value);
}

// Compares representations, so -0 differs from 0 and a NaN matches the same NaN, which == would
// deny.
void ExpectSameBits(const Coefficients& actual, const Coefficients& expected)
{
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Bits(actual[i]), Bits(expected[i])) << "coefficient "
                                                      << "ABCDEF"[i] << ": " << actual[i];
}

constexpr double kInf = std::numeric_limits<double>::infinity();
// Values that a careless text form loses: the sign of zero, the smallest subnormal, a number near
// the largest, NaN, an infinity, and a sum that differs from 0.3 only in its last bits.
const Coefficients kAwkward = {-0.0, 5e-324, 1e308, std::numeric_limits<double>::quiet_NaN(), -kInf, 0.1 + 0.2};
// The expected file byte for byte: the format line, then one line for each letter. F needs 17
// significant digits, since 0.3 would read back as a different double.
const std::string kAwkwardText = "Sinelog document 1\nA=-0\nB=5e-324\nC=1e+308\nD=nan\nE=-inf\nF=0.30000000000000004\n";

TEST_F(DocumentFileTest, SavedCoefficientsOpenAgainBitForBitRepaintAndShowInTheDialog)
{
    const std::string path = File("saved.sin");
    Set(kAwkward);
    ASSERT_TRUE(m_pDoc->OnSaveDocument(path.c_str()));
    EXPECT_EQ(Read(path), kAwkwardText);

    // Puts other values in place, so that the saved ones can return only from the file.
    Set(kDefaults);
    ASSERT_TRUE(m_pDoc->OnOpenDocument(path.c_str()));
    ExpectSameBits(Get(), kAwkward);
    EXPECT_EQ(m_view.m_nUpdates, 1);
    EXPECT_FALSE(m_pDoc->IsModified());
    Wsp([](OpenDialog& dlg) {
        // The expected texts come from the same five-digit conversion the dialog uses. The buffer
        // is reused for each box, which works because each text is compared before the next one is
        // written.
        char szText[crt::kGcvtBufferSize];
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(dlg.Text(kEdits[i]).toStdString(), crt::_gcvt(kAwkward[i], 5, szText)) << "box " << i;
        dlg.Press(Qt::Key_Escape);
    });
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(DocumentFileTest, SaveOpenAndNewEachLeaveAnEditedDocumentUnmodified)
{
    const std::string path = File("plot.sin");
    const struct {
        const char* name;
        std::function<BOOL()> run;
    } cases[] = {
        {"Save", [&] { return m_pDoc->OnSaveDocument(path.c_str()); }},
        {"Open", [&] { return m_pDoc->OnOpenDocument(path.c_str()); }},
        {"New", [&] { return m_pDoc->OnNewDocument(); }},
    };
    // The order matters: Save creates plot.sin with B = 2, and Open then reads that file.
    for (const auto& c : cases) {
        Wsp([](OpenDialog& dlg) {
            dlg.TabTo(IDC_B);
            dlg.Type("2");
            dlg.Press(Qt::Key_Return);
        });
        ASSERT_TRUE(m_pDoc->IsModified()) << c.name;
        EXPECT_TRUE(c.run()) << c.name;
        EXPECT_FALSE(m_pDoc->IsModified()) << c.name;
        EXPECT_DOUBLE_EQ(Get()[1], 2.0) << c.name;
        // Back to 10, so that the 2 typed in the next round is a change again and sets the
        // modified flag.
        Set(kDefaults);
    }
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(DocumentFileTest, EmptyAndForeignFilesOpenAndKeepTheCoefficients)
{
    const struct {
        const char* name;
        // A std::string because binary.bin begins with a zero byte, which would end a C string at
        // once. Its literal is split so that the A, a hex digit, does not join the escape before
        // it, and the length 7 is three odd bytes plus the four of "A=1\n".
        std::string content;
    } cases[] = {
        {"empty.sin", ""},
        {"notes.txt", "1 2 3\nnot a plot at all\n"},
        {"binary.bin", std::string("\0\x01\xff"
                                   "A=1\n",
                                   7)},
        {"large.txt", std::string(100000, 'x')},
    };
    Set({1, 2, 3, 4, 5, 6});
    // A file without the format line is foreign and opens with no message and no effect. This
    // holds for large.txt too: its 100,000 bytes exceed the document limit of 8192, but that limit
    // refuses only files that begin as documents.
    for (const auto& c : cases) {
        const std::string path = File(c.name);
        Write(path, c.content);
        EXPECT_TRUE(m_pDoc->OnOpenDocument(path.c_str())) << c.name;
        ExpectSameBits(Get(), {1, 2, 3, 4, 5, 6});
    }
    EXPECT_EQ(m_view.m_nUpdates, 0);
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(DocumentFileTest, ADamagedDocumentIsRefusedInOneMessageAndChangesNothing)
{
    const struct {
        const char* name;
        std::string content;
        const char* problem;
    } cases[] = {
        {"missing.sin", "Sinelog document 1\nA=1\nB=2\nC=3\nD=4\nE=5\n", "the coefficient F is missing"},
        {"twice.sin", "Sinelog document 1\nA=1\nA=1\nB=2\nC=3\nD=4\nE=5\nF=6\n", "line 3 gives A a second time"},
        {"letters.sin", "Sinelog document 1\nA=1\nB=two\nC=3\nD=4\nE=5\nF=6\n",
         "line 3: the value of B, 'two', is not a number"},
        {"newer.sin", "Sinelog document 2\nA=1\n", "it is in format '2', which this version of Sinelog cannot read"},
        {"huge.sin", "Sinelog document 1\n" + std::string(9000, '#') + "\n", "it is larger than 8192 bytes"},
    };
    const std::string own = File("own.sin");
    Write(own, "");
    // Gives the document a path of its own, so that a refused open which took over the new path
    // would be noticed.
    m_pDoc->SetPathName(own.c_str(), FALSE);
    Set({1, 2, 3, 4, 5, 6});
    for (const auto& c : cases) {
        const std::string path = File(c.name);
        Write(path, c.content);
        // Cleared in each round, because the check below expects exactly one message.
        m_messages.clear();
        EXPECT_FALSE(m_pDoc->OnOpenDocument(path.c_str())) << c.name;
        EXPECT_EQ(m_messages, std::vector<std::string>{"Cannot open \"" + path + "\": " + c.problem + "."});
        ExpectSameBits(Get(), {1, 2, 3, 4, 5, 6});
        EXPECT_EQ(m_pDoc->GetPathName().str(), own);
        EXPECT_EQ(Read(path), c.content) << c.name;
    }
    EXPECT_EQ(m_view.m_nUpdates, 0);
}

TEST_F(DocumentFileTest, NoCutOffCopyOfADocumentIsEverHalfApplied)
{
    const std::string saved = File("saved.sin");
    Set(kAwkward);
    ASSERT_TRUE(m_pDoc->OnSaveDocument(saved.c_str()));
    const std::string text = Read(saved);
    Set({1, 2, 3, 4, 5, 6});
    const std::string path = File("cut.sin");
    // Runs over every proper beginning of the saved text. The longest lacks only the final newline
    // and must still be refused.
    for (std::size_t n = 0; n < text.size(); ++n) {
        Write(path, text.substr(0, n));
        m_messages.clear();
        const BOOL bOpened = m_pDoc->OnOpenDocument(path.c_str());
        // Shorter than the format line's first word it is nobody's document; longer, it is refused.
        EXPECT_EQ(m_messages.size(), bOpened ? 0u : 1u) << n << " bytes";
        // The beginning that marks a document has 17 bytes: a cut to 16 opens as a foreign file, a
        // cut to 17 is refused.
        EXPECT_EQ(bOpened, n < std::string_view("Sinelog document ").size() ? TRUE : FALSE) << n << " bytes";
        ExpectSameBits(Get(), {1, 2, 3, 4, 5, 6});
    }
    EXPECT_EQ(m_view.m_nUpdates, 0);
}

TEST_F(DocumentFileTest, SaveReplacesOnlyEmptyFilesAndThisVersionsDocuments)
{
    // What decides is the first line alone: a file is replaced when it is empty or starts with the
    // complete format line of version 1 and its newline. Damaged values after that line do not
    // protect a file, while a missing newline or a carriage return before it does.
    const struct {
        const char* name;
        std::string content;
        bool replaced;
    } cases[] = {
        {"empty.sin", "", true},
        {"own.sin", "Sinelog document 1\nA=1\nB=2\nC=3\nD=4\nE=5\nF=6\n", true},
        {"own-damaged.sin", "Sinelog document 1\nA=x\n", true},
        {"notes.txt", "a file this program never wrote\n", false},
        {"newer.sin", "Sinelog document 2\nA=1\nB=2\nC=3\nD=4\nE=5\nF=6\nG=7\n", false},
        {"cut.sin", "Sinelog document 1", false},
        {"crlf.sin", "Sinelog document 1\r\nA=1\r\n", false},
    };
    Set(kAwkward);
    for (const auto& c : cases) {
        const std::string path = File(c.name);
        Write(path, c.content);
        m_pDoc->SetPathName(path.c_str(), FALSE);
        m_asked.clear();
        // Saves to the path set above. If the file there may not be replaced, it asks for another
        // name, and the hook's cancel leaves the file as it was.
        m_pDoc->DoFileSave();
        EXPECT_EQ(Read(path), c.replaced ? kAwkwardText : c.content) << c.name;
        EXPECT_EQ(m_asked,
                  c.replaced ? std::vector<FileDialogKind>{} : std::vector<FileDialogKind>{FileDialogKind::SaveAs})
            << c.name;
    }
    EXPECT_TRUE(m_messages.empty());
    EXPECT_FALSE(m_pDoc->IsModified());
}

TEST_F(DocumentFileTest, ASaveStoppedByAFileSizeLimitFailsAndLeavesTheOldDocumentIntact)
{
    const std::string path = File("kept.sin");
    Set({1, 2, 3, 4, 5, 6});
    ASSERT_TRUE(m_pDoc->OnSaveDocument(path.c_str()));
    const std::string old = Read(path);
    Set(kAwkward);
    // Past a file size limit the new copy cannot be written whole, so it must never be
    // renamed over the old one, and the save must say it failed.
    const auto saveWithinEightBytes = [&] {
        // Eight bytes end the write inside the format line. EXPECT_EXIT runs this in a child
        // process, so the limit does not reach the tests that follow.
        const rlimit tiny{8, 8};
        ::setrlimit(RLIMIT_FSIZE, &tiny);
        // The code is turned round: 0 means the save reported failure, as it should. Passing the
        // limit raises SIGXFSZ, which by default kills the process, so a normal exit also shows
        // that the save got through the signal.
        std::exit(m_pDoc->OnSaveDocument(path.c_str()) ? 1 : 0);
    };
    EXPECT_EXIT(saveWithinEightBytes(), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(Read(path), old);
    // The document in memory holds kAwkward by now, so getting 1 to 6 back proves that the old
    // file is still readable.
    ASSERT_TRUE(m_pDoc->OnOpenDocument(path.c_str()));
    ExpectSameBits(Get(), {1, 2, 3, 4, 5, 6});
}

TEST_F(DocumentFileTest, SavesEndedAtRandomMomentsLeaveOneCompleteDocumentAndNothingElse)
{
    const std::string path = File("saved.sin");
    const Coefficients first = {1, 2, 3, 4, 5, 6};
    Set(first);
    ASSERT_TRUE(m_pDoc->OnSaveDocument(path.c_str()));
    const std::string firstText = Read(path);
    Set(kAwkward);
    ASSERT_TRUE(m_pDoc->OnSaveDocument(path.c_str()));
    const std::string secondText = Read(path);

    // Each child saves the two documents in turn until a signal a user or a session sends ends
    // it, a random time after its start, so that most signals come in the middle of a save.
    std::mt19937 random(20261218);
    const int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
    int nEnded = 0;
    for (int run = 0; run < 30; ++run) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        // The child works on its own copy of the document after the fork, so its calls of Set do
        // not touch the parent's. It must not return into the test framework: it loops until the
        // signal, or leaves with code 3 if a save fails.
        if (pid == 0) {
            for (int i = 0;; ++i) {
                Set(i % 2 == 0 ? first : kAwkward);
                if (!m_pDoc->OnSaveDocument(path.c_str()))
                    ::_exit(3);
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 20000)(random)));
        ::kill(pid, kSignals[run % 3]);
        int status = 0;
        // Waiting first makes sure the child has stopped writing before the file and the directory
        // are examined.
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        // Ending by the signal is required. A child that left with code 3 after a failed save
        // stops the test here.
        ASSERT_TRUE(WIFSIGNALED(status)) << "run " << run << " ended with status " << status;
        ++nEnded;
        const std::string now = Read(path);
        EXPECT_TRUE(now == firstText || now == secondText) << "run " << run << " left " << now.size() << " bytes";
        // Saving goes through a second file that is renamed over the first. The interrupted child
        // must not leave that copy behind, so the directory may hold saved.sin and nothing more.
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_dir))
            names.push_back(entry.path().filename().string());
        EXPECT_EQ(names, std::vector<std::string>{"saved.sin"}) << "run " << run;
    }
    EXPECT_EQ(nEnded, 30);
}

}  // namespace

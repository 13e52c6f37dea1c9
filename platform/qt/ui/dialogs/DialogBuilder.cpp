/*
 * Turns a dialog template into Qt widgets and finds them again by id. BuildDialogFromTemplate sets
 * the font, measures the base units from it and creates the items in template order as direct
 * children of the dialog. Further passes then set the tab order, the accessible names and the
 * label mnemonics, since these depend on controls that come later in the list. The id and the tab
 * stop flag stay on each widget as dynamic properties, so the lookup functions need no table and
 * simply walk the dialog's children.
 */
#include "DialogBuilder.h"

#include <QBuffer>
#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "QtString.h"
#include "ResourceLookup.h"
#include "WindowStyles.h"
#include "ClassicGroupBox.h"
#include "ClassicPushButton.h"
#include "DialogStyles.h"
#include "FixedSizeDialog.h"
#include "TemplateDialog.h"

namespace ds = dialog_style;

namespace {

const char* const kIdProperty = "afxCtrlId";
const char* const kTabStopProperty = "afxTabStop";

QImage ImageFromResource(const BinaryResource* resource, int preferredSize)
{
    if (resource == nullptr)
        return {};
    // The buffer refers to this array and the reader to the buffer, so both must outlive the
    // reading loop.
    QByteArray bytes(reinterpret_cast<const char*>(resource->bytes.data()),
                     static_cast<qsizetype>(resource->bytes.size()));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    QImage best;
    // With a preferred size of 32 and images 16, 48 and 32 wide, the first is taken, 48 ties at a
    // distance of 16 and is passed over, and 32 wins. A preferred size of 0 picks the narrowest
    // image. Unreadable data leaves the result null.
    do {
        QImage image = reader.read();
        if (image.isNull())
            break;
        // Icon files hold several sizes; the control wants the one nearest the system icon size.
        if (best.isNull() || std::abs(image.width() - preferredSize) < std::abs(best.width() - preferredSize))
            best = image;
    } while (reader.jumpToNextImage());
    return best;
}

// "&&" is a literal ampersand, "&x" makes x the mnemonic; returns the text without the markers.
QString WithoutMnemonic(const QString& text, bool* hasMnemonic)
{
    QString plain;
    *hasMnemonic = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // "Save && &Exit" becomes "Save & Exit" with a mnemonic. A single ampersand at the very
        // end has nothing to mark and stays in the text.
        if (text[i] == QLatin1Char('&') && i + 1 < text.size()) {
            ++i;
            if (text[i] != QLatin1Char('&'))
                *hasMnemonic = true;
        }
        plain.append(text[i]);
    }
    return plain;
}

QWidget* CreateButton(const DialogItemResource& item, QWidget* parent)
{
    const QString text = utf8::ToQString(item.text);
    switch (item.style & ds::kButtonTypeMask) {
    case ds::kGroupBox: {
        auto* group = new ClassicGroupBox(text, parent);
        const DWORD align = item.style & ds::kButtonAlignMask;
        group->setAlignment(align == ds::kButtonCenter  ? Qt::AlignHCenter
                            : align == ds::kButtonRight ? Qt::AlignRight
                                                        : Qt::AlignLeft);
        group->setFocusPolicy(Qt::NoFocus);
        return group;
    }
    case ds::kCheckBox:
    case ds::kAutoCheckBox:
    case ds::k3State:
    case ds::kAuto3State: {
        auto* box = new QCheckBox(text, parent);
        // The comparison relies on both three-state types having higher numbers than the two plain
        // check box types.
        box->setTristate((item.style & ds::kButtonTypeMask) >= ds::k3State);
        return box;
    }
    case ds::kRadioButton:
    case ds::kAutoRadioButton:
        return new QRadioButton(text, parent);
    default: {
        auto* button = new ClassicPushButton(text, parent);
        // Like the classic dialog manager: Enter presses the focused push button, else the default one.
        button->setAutoDefault(true);
        button->setDefault((item.style & ds::kButtonTypeMask) == ds::kDefPushButton);
        return button;
    }
    }
}

QWidget* CreateEdit(const DialogItemResource& item, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    // The template's edit boxes scroll their text sideways; the border is the template's choice.
    edit->setFrame((item.style & WS_BORDER) != 0 || (item.exStyle & WS_EX_CLIENTEDGE) != 0);
    if ((item.style & ds::kEditCenter) != 0)
        edit->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    else if ((item.style & ds::kEditRight) != 0)
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if ((item.style & ds::kEditPassword) != 0)
        edit->setEchoMode(QLineEdit::Password);
    edit->setReadOnly((item.style & ds::kEditReadOnly) != 0);
    return edit;
}

// The geometry is both input and output: a picture replaces its size here, so the caller must
// apply the rectangle only after this call.
QLabel* CreateStatic(const DialogItemResource& item, QWidget* parent, QRect* geometry)
{
    auto* label = new QLabel(parent);
    label->setFocusPolicy(Qt::NoFocus);
    const DWORD type = item.style & ds::kStaticTypeMask;
    if (type == ds::kStaticBitmap || type == ds::kStaticIcon) {
        const bool isIcon = type == ds::kStaticIcon;
        const BinaryResource* picture = isIcon ? AfxFindIcon(item.imageId) : AfxFindBitmap(item.imageId);
        const QImage image = ImageFromResource(picture, isIcon ? 32 : 0);
        if (picture != nullptr)
            label->setAccessibleName(utf8::ToQString(picture->text));
        if (!image.isNull()) {
            label->setPixmap(QPixmap::fromImage(image));
            // The control takes the size of its picture, keeping its top-left corner.
            geometry->setSize(image.size());
        }
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return label;
    }
    // Template text is shown as written; Qt would otherwise guess the format and could take angle
    // brackets for markup.
    label->setTextFormat(Qt::PlainText);
    label->setText(utf8::ToQString(item.text));
    label->setWordWrap(type != ds::kStaticLeftNoWordWrap);
    const Qt::Alignment horizontal = type == ds::kStaticCenter  ? Qt::AlignHCenter
                                     : type == ds::kStaticRight ? Qt::AlignRight
                                                                : Qt::AlignLeft;
    label->setAlignment(horizontal | Qt::AlignTop);
    return label;
}

// An edit box inside a group box is read by the group box's title, as its label; the innermost
// group box counts where they nest.
void NameEditsByTheirGroupBoxes(const std::vector<QWidget*>& controls)
{
    for (QWidget* control : controls) {
        auto* edit = qobject_cast<QLineEdit*>(control);
        if (edit == nullptr)
            continue;
        const QGroupBox* around = nullptr;
        for (QWidget* other : controls) {
            auto* group = qobject_cast<QGroupBox*>(other);
            // Group boxes are siblings of the edit boxes, not their parents, so nesting is judged
            // by rectangles, which share the dialog's coordinates.
            if (group == nullptr || !group->geometry().contains(edit->geometry()))
                continue;
            // A group box replaces the one found so far only when it lies within it, so the inner
            // of two nested boxes wins in either order.
            if (around == nullptr || around->geometry().contains(group->geometry()))
                around = group;
        }
        if (around != nullptr) {
            bool hasMnemonic = false;
            edit->setAccessibleName(WithoutMnemonic(around->title(), &hasMnemonic));
        }
    }
}

}  // namespace

DialogBaseUnits BuildDialogFromTemplate(TemplateDialog& dialog, const DialogTemplateResource& dialogTemplate)
{
    const QFont font = DialogFontOf(dialogTemplate);
    dialog.setFont(font);
    const DialogBaseUnits units = DialogBaseUnitsOf(font);
    dialog.setWindowTitle(utf8::ToQString(dialogTemplate.caption));
    // WS_CAPTION consists of two style bits, one of them WS_BORDER, so the whole mask is compared;
    // a mere border must not count as a caption.
    dialog_style::MarkFixedSizeDialog(dialog, (dialogTemplate.style & WS_CAPTION) == WS_CAPTION,
                                      (dialogTemplate.style & WS_SYSMENU) != 0);
    dialog.setFixedSize(DialogUnitsToPixels(units, 0, 0, dialogTemplate.cx, dialogTemplate.cy).size());

    std::vector<QWidget*> controls;
    std::vector<QLabel*> prefixedLabels;
    for (const DialogItemResource& item : dialogTemplate.items) {
        QRect geometry = DialogUnitsToPixels(units, item.x, item.y, item.cx, item.cy);
        QWidget* control = nullptr;
        switch (item.itemClass) {
        case DialogItemClass::Button:
            control = CreateButton(item, &dialog);
            break;
        case DialogItemClass::Edit:
            control = CreateEdit(item, &dialog);
            break;
        case DialogItemClass::Static: {
            QLabel* label = CreateStatic(item, &dialog, &geometry);
            if ((item.style & ds::kStaticNoPrefix) == 0 && label->pixmap().isNull())
                prefixedLabels.push_back(label);
            control = label;
            break;
        }
        }
        control->setGeometry(geometry);
        control->setProperty(kIdProperty, item.id);
        const bool tabStop = (item.style & WS_TABSTOP) != 0;
        control->setProperty(kTabStopProperty, tabStop);
        // Without the tab stop style, a control is skipped by Tab but still takes a click; one
        // that takes no focus at all, such as a static text, stays that way.
        if (!tabStop && control->focusPolicy() != Qt::NoFocus)
            control->setFocusPolicy(Qt::ClickFocus);
        control->setEnabled((item.style & WS_DISABLED) == 0);
        // The dialog is normally not on screen yet, so this just records whether the control will
        // appear along with it.
        control->setVisible((item.style & WS_VISIBLE) != 0);
        controls.push_back(control);
    }

    QWidget* previous = nullptr;
    for (QWidget* control : controls) {
        if (!control->property(kTabStopProperty).toBool())
            continue;
        // Each call links one pair, so the stops A, B and C are chained as A to B, then B to C,
        // and the controls between them are left out.
        if (previous != nullptr)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }

    NameEditsByTheirGroupBoxes(controls);

    // A mnemonic in a static text moves the focus to the next control that can take it.
    for (QLabel* label : prefixedLabels) {
        bool hasMnemonic = false;
        const QString plain = WithoutMnemonic(label->text(), &hasMnemonic);
        QWidget* buddy = nullptr;
        if (hasMnemonic) {
            // The search starts just behind the label itself, which is in the list because every
            // created control is added to it. For "&Name:" followed by an edit box with a tab
            // stop, that box becomes the buddy.
            auto it = std::find(controls.begin(), controls.end(), label);
            for (++it; it != controls.end() && buddy == nullptr; ++it) {
                if ((*it)->property(kTabStopProperty).toBool())
                    buddy = *it;
            }
        }
        // QLabel interprets ampersands only while it has a buddy. Without one they would show up
        // literally, so the text with its markers removed is set instead.
        if (buddy != nullptr)
            label->setBuddy(buddy);
        else
            label->setText(plain);
    }
    return units;
}

QWidget* FindDialogControl(QWidget* dialog, int nID)
{
    if (dialog == nullptr)
        return nullptr;
    // Children are listed in the order of their creation, which is the template's, so the first of
    // several controls with the same id is found.
    for (QObject* child : dialog->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        // A widget without the property would convert to 0 and wrongly match a search for id 0,
        // hence the validity check.
        if (widget != nullptr && widget->property(kIdProperty).isValid() &&
            widget->property(kIdProperty).toInt() == nID)
            return widget;
    }
    return nullptr;
}

int DialogControlId(const QWidget* control)
{
    const QVariant id = control->property(kIdProperty);
    // 0 stands for a widget that did not come from a template.
    return id.isValid() ? id.toInt() : 0;
}

QWidget* FirstTabStop(QWidget* dialog)
{
    for (QObject* child : dialog->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        // isHidden is used rather than isVisible because children do not count as visible until
        // the dialog itself is shown, and this way the search also works before that.
        if (widget != nullptr && widget->property(kTabStopProperty).toBool() && widget->isEnabled() &&
            !widget->isHidden())
            return widget;
    }
    return nullptr;
}

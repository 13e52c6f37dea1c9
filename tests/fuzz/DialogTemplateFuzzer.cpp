// Dialog templates on damaged data: any caption, font size, styles, coordinates, texts (not
// necessarily UTF-8) and picture ids build a dialog without fault, with one control per item.
#include <QApplication>
#include <QWidget>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>

#include "ResourceModule.h"
#include "DialogBuilder.h"
#include "TemplateDialog.h"
#include "resource.h"

namespace {

// The input is spent field by field on one template of at most 24 items, from which a real dialog
// is built and then searched for each item's id. The strings live in a vector owned by the entry
// point and shared with TakeItem, so they outlast both the template and the dialog. The
// application object has to exist before the first dialog, which is why it is made in the
// initializer.
constexpr std::size_t kMaxItems = 24;

DialogItemResource TakeItem(FuzzedDataProvider& input, std::vector<std::string>& texts)
{
    // Mostly the program's own pictures, so the picture statics load something real.
    const UINT pictures[] = {0, IDR_MAINFRAME, IDR_SINELTYPE, IDB_EMBLEM, IDB_FORMULA};
    DialogItemResource item{};
    item.itemClass = input.PickValueInArray({DialogItemClass::Button, DialogItemClass::Edit, DialogItemClass::Static});
    // Any int will do, so ids may be zero, negative or repeated within one dialog.
    item.id = input.ConsumeIntegral<int>();
    texts.push_back(input.ConsumeRandomLengthString(64));
    item.text = texts.back();
    item.imageId = input.ConsumeBool() ? input.PickValueInArray(pictures) : input.ConsumeIntegral<UINT>();
    item.style = input.ConsumeIntegral<DWORD>();
    item.exStyle = input.ConsumeIntegral<DWORD>();
    // Positions and sizes cover the whole range of short, negative widths and heights included.
    item.x = input.ConsumeIntegral<short>();
    item.y = input.ConsumeIntegral<short>();
    item.cx = input.ConsumeIntegral<short>();
    item.cy = input.ConsumeIntegral<short>();
    return item;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Widgets need an application object, and being static it serves every input until the process
    // ends.
    static QApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    std::vector<std::string> texts;
    // Room for the caption and 24 item texts is set aside at once, so push_back never reallocates.
    // A reallocation would move the characters of short strings and leave anything still referring
    // to them dangling.
    texts.reserve(kMaxItems + 2);
    DialogTemplateResource dialogTemplate{};
    dialogTemplate.style = input.ConsumeIntegral<DWORD>();
    dialogTemplate.cx = input.ConsumeIntegral<short>();
    dialogTemplate.cy = input.ConsumeIntegral<short>();
    dialogTemplate.pointSize = input.ConsumeIntegral<WORD>();
    texts.push_back(input.ConsumeRandomLengthString(64));
    dialogTemplate.caption = texts.back();
    std::vector<DialogItemResource> items;
    const std::size_t count = input.ConsumeIntegralInRange<std::size_t>(0, kMaxItems);
    // Stops early once the bytes run out, so a short input gives fewer items than count rather
    // than a tail of zeroed ones.
    for (std::size_t i = 0; i < count && input.remaining_bytes() > 0; ++i)
        items.push_back(TakeItem(input, texts));
    // Set only when the list is complete, since further growth could move the items.
    dialogTemplate.items = items;

    TemplateDialog dialog(nullptr);
    const DialogBaseUnits units = BuildDialogFromTemplate(dialog, dialogTemplate);
    if (units.x < 1 || units.y < 1)
        std::abort();
    for (const DialogItemResource& item : items) {
        // The lookup goes by id, so items that share an id may be answered by the same control.
        QWidget* control = FindDialogControl(&dialog, item.id);
        if (control == nullptr || DialogControlId(control) != item.id)
            std::abort();
    }
    // Called only to show that the search for a tab stop copes with any mix of controls; its
    // result does not matter.
    FirstTabStop(&dialog);
    return 0;
}

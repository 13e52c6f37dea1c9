#include "platform/AtomicFile.h"

#include <utility>

#include <QSaveFile>

#include "platform/FileKind.h"

BOOL AfxWriteFileAtomically(const std::string& path, std::string_view contents, std::string& rReason)
{
    // The rename below would put a plain file in place of a pipe or a device node.
    if (std::string reason = AfxReasonNotReplaceable(path); !reason.empty()) {
        rReason = std::move(reason);
        return FALSE;
    }
    // QSaveFile writes a temporary file beside the target and renames it over the target
    // only in commit(), so a failure anywhere leaves the old file as it was.
    QSaveFile file(QString::fromStdString(path));
    const qint64 nSize = static_cast<qint64>(contents.size());
    const bool written = file.open(QIODevice::WriteOnly) && (nSize == 0 || file.write(contents.data(), nSize) == nSize);
    if (!written) {
        rReason = file.errorString().toStdString();
        file.cancelWriting();
        return FALSE;
    }
    if (!file.commit()) {
        rReason = file.errorString().toStdString();
        return FALSE;
    }
    return TRUE;
}

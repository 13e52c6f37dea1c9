#include "platform/AtomicFile.h"

#include <sys/stat.h>

#include <QSaveFile>

#include "platform/FileKind.h"

BOOL AfxWriteFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& rError)
{
    const std::string prefix = "Cannot save \"" + path + "\": ";
    if (path.empty()) {
        rError = "Cannot save a document without a file name.";
        return FALSE;
    }
    // The rename below would put a plain file in place of a pipe or a device node.
    struct stat target {};
    if (::stat(path.c_str(), &target) == 0 && !S_ISREG(target.st_mode)) {
        rError = prefix + AfxReasonOfFileKind(target.st_mode) + ".";
        return FALSE;
    }
    // QSaveFile writes a temporary file beside the target and renames it over the target
    // only in commit(), so a failure anywhere leaves the old file as it was.
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly)) {
        rError = prefix + file.errorString().toStdString() + ".";
        return FALSE;
    }
    const qint64 nSize = static_cast<qint64>(bytes.size());
    if (nSize > 0 && file.write(reinterpret_cast<const char*>(bytes.data()), nSize) != nSize) {
        rError = prefix + file.errorString().toStdString() + ".";
        file.cancelWriting();
        return FALSE;
    }
    if (!file.commit()) {
        rError = prefix + file.errorString().toStdString() + ".";
        return FALSE;
    }
    return TRUE;
}

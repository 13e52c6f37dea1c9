/*
 * Keeps the recent-file list in an INI file, one numbered key per path, read and written in list
 * order.
 */
#include "platform/qt/RecentFileStore.h"

#include <cstdio>

#include <QSettings>
#include <QString>

namespace {

const char* const kSection = "Recent File List";

QString EntryKey(unsigned nIndex)
{
    return QString::fromLatin1("%1/File%2").arg(QLatin1String(kSection)).arg(nIndex + 1);
}

}  // namespace

std::vector<std::string> AfxReadRecentFiles(const std::string& settingsPath, unsigned nMax)
{
    std::vector<std::string> files;
    QSettings settings(QString::fromStdString(settingsPath), QSettings::IniFormat);
    for (unsigned i = 0; i < nMax; ++i) {
        const QString value = settings.value(EntryKey(i)).toString();
        // Missing or empty entries are skipped, so the result closes up over gaps and may be
        // shorter than nMax.
        if (!value.isEmpty())
            files.push_back(value.toStdString());
    }
    return files;
}

void AfxWriteRecentFiles(const std::string& settingsPath, const std::vector<std::string>& files)
{
    QSettings settings(QString::fromStdString(settingsPath), QSettings::IniFormat);
    // Clears the old section first; otherwise a shorter list would leave old entries behind its
    // end.
    settings.remove(QLatin1String(kSection));
    for (unsigned i = 0; i < files.size(); ++i)
        settings.setValue(EntryKey(i), QString::fromStdString(files[i]));
    // Writes the changes out now, so that status() can report a failed save.
    settings.sync();
    if (settings.status() != QSettings::NoError)
        std::fprintf(stderr, "sinelog: cannot save the recent-file list in \"%s\"\n", settingsPath.c_str());
}

/*
 * Answers each export with a failure naming the path, without drawing or touching a file.
 */
#include "platform/FileExport.h"

ExportResult ExportDrawingToFile(const std::string& path, int, int, const std::function<void(CDC*)>&)
{
    return ExportResult::Failure("cannot write '" + path + "': not available yet");
}

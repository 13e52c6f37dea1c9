// The framework's Open and Save As dialogs, with a hook through which tests answer them.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

enum class FileDialogKind { Open, SaveAs };

// The chosen path, or no value when the user cancels; Open offers all files, Save As starts
// from proposedPath and asks before replacing an existing file.
std::optional<std::string> AfxGetFileName(FileDialogKind kind, std::string_view proposedPath);

// While a hook is set it answers instead of the dialog; an empty function removes it.
using AfxFileDialogHook = std::function<std::optional<std::string>(FileDialogKind kind, std::string_view proposedPath)>;
void AfxSetFileDialogHook(AfxFileDialogHook hook);

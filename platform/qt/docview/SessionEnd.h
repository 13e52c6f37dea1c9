// The end of the desktop session: the session manager's request to commit the program's data,
// and the quit that follows it.
#pragma once

#include <functional>

class QGuiApplication;

// What the session manager lets the program do while the session ends.
struct SessionEndRequest {
    std::function<bool()> allowsInteraction;  // waits for the user's turn; false when the manager refuses it
    std::function<void()> release;            // the user is done, and the session's end may go on
    std::function<void()> cancel;             // asks the manager to call the session's end off
};

namespace session_end {

// Offers the save prompt for a modified document when the manager lets the program interact, and
// cancels the session's end when the user cancels or the save fails. A document that is not
// modified, or a manager that allows no interaction, is not asked about at all.
void CommitData(const SessionEndRequest& request);

// Answers app's commit-data requests through CommitData, and ends the event loop
// without asking again when the session manager then ends the program.
void Connect(QGuiApplication& app);

}  // namespace session_end

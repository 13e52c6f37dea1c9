// A session manager of the end-to-end test's own, speaking XSMP as a desktop's does, for one
// client. It prints the address to put into SESSION_MANAGER, then one line per event
// ("registered", "interact-request", "interact-done cancel=0|1", "save-yourself-done success=0|1").
// A line "shutdown" read from standard input asks the client to save itself for a logout,
// allowing any interaction; once the client is done the logout goes on with "die", or, when the
// client cancelled, ends with "shutdown-cancelled". Connections are accepted from this host only.
#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>

#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

SmsConn g_client = nullptr;
bool g_bCancelled = false;

void Tell(const std::string& line)
{
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

Status RegisterClient(SmsConn conn, SmPointer, char* previousId)
{
    char* id = SmsGenerateClientID(conn);
    SmsRegisterClientReply(conn, id);
    std::free(id);
    std::free(previousId);
    g_client = conn;
    Tell("registered");
    return 1;
}

void InteractRequest(SmsConn conn, SmPointer, int)
{
    Tell("interact-request");
    SmsInteract(conn);
}

void InteractDone(SmsConn, SmPointer, Bool cancelShutdown)
{
    g_bCancelled = g_bCancelled || cancelShutdown;
    Tell(std::string("interact-done cancel=") + (cancelShutdown ? "1" : "0"));
}

void SaveYourselfRequest(SmsConn, SmPointer, int, Bool, int, Bool, Bool) {}

void SaveYourselfPhase2Request(SmsConn conn, SmPointer)
{
    SmsSaveYourselfPhase2(conn);
}

void SaveYourselfDone(SmsConn conn, SmPointer, Bool success)
{
    Tell(std::string("save-yourself-done success=") + (success ? "1" : "0"));
    if (g_bCancelled) {
        SmsShutdownCancelled(conn);
        Tell("shutdown-cancelled");
    } else {
        SmsDie(conn);
        Tell("die");
    }
    g_bCancelled = false;
}

void CloseConnection(SmsConn conn, SmPointer, int count, char** reasons)
{
    SmFreeReasons(count, reasons);
    SmsCleanUp(conn);
    if (conn == g_client)
        g_client = nullptr;
    Tell("closed");
}

void SetProperties(SmsConn, SmPointer, int count, SmProp** props)
{
    for (int i = 0; i < count; ++i)
        SmFreeProperty(props[i]);
    std::free(props);
}

void DeleteProperties(SmsConn, SmPointer, int count, char** names)
{
    for (int i = 0; i < count; ++i)
        std::free(names[i]);
    std::free(names);
}

void GetProperties(SmsConn conn, SmPointer)
{
    SmsReturnProperties(conn, 0, nullptr);
}

Status NewClient(SmsConn, SmPointer, unsigned long* mask, SmsCallbacks* callbacks, char**)
{
    *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask |
            SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask | SmsSaveYourselfDoneProcMask |
            SmsCloseConnectionProcMask | SmsSetPropertiesProcMask | SmsDeletePropertiesProcMask |
            SmsGetPropertiesProcMask;
    callbacks->register_client.callback = RegisterClient;
    callbacks->interact_request.callback = InteractRequest;
    callbacks->interact_done.callback = InteractDone;
    callbacks->save_yourself_request.callback = SaveYourselfRequest;
    callbacks->save_yourself_phase2_request.callback = SaveYourselfPhase2Request;
    callbacks->save_yourself_done.callback = SaveYourselfDone;
    callbacks->close_connection.callback = CloseConnection;
    callbacks->set_properties.callback = SetProperties;
    callbacks->delete_properties.callback = DeleteProperties;
    callbacks->get_properties.callback = GetProperties;
    return 1;
}

// A client that goes away is no reason for the manager to end, as ICE's own handler would.
void IgnoreIoError(IceConn) {}

// Clients need no authorization: the test's own X server and manager serve no one else.
Bool AnyHost(char*)
{
    return True;
}

}  // namespace

int main()
{
    IceSetIOErrorHandler(IgnoreIoError);
    char error[256] = {};
    if (!SmsInitialize("sinelog-test-sm", "1", NewClient, nullptr, AnyHost, sizeof error, error)) {
        std::fprintf(stderr, "cannot start the session manager: %s\n", error);
        return 1;
    }
    int nListen = 0;
    IceListenObj* listenObjs = nullptr;
    if (!IceListenForConnections(&nListen, &listenObjs, sizeof error, error)) {
        std::fprintf(stderr, "cannot listen: %s\n", error);
        return 1;
    }
    // Only the local socket: a TCP address would need an authority file.
    std::vector<IceListenObj> local;
    for (int i = 0; i < nListen; ++i) {
        IceSetHostBasedAuthProc(listenObjs[i], AnyHost);
        char* id = IceGetListenConnectionString(listenObjs[i]);
        if (std::strncmp(id, "local/", 6) == 0)
            local.push_back(listenObjs[i]);
        std::free(id);
    }
    if (local.empty()) {
        std::fprintf(stderr, "no local socket to listen on\n");
        return 1;
    }
    char* address = IceComposeNetworkIdList(static_cast<int>(local.size()), local.data());
    Tell(address);
    std::free(address);

    std::vector<IceConn> conns;
    std::string input;
    // After the end of the input only the clients are heard.
    int nInput = STDIN_FILENO;
    for (;;) {
        std::vector<pollfd> fds;
        fds.push_back({nInput, POLLIN, 0});
        for (IceListenObj obj : local)
            fds.push_back({IceGetListenConnectionNumber(obj), POLLIN, 0});
        for (IceConn conn : conns)
            fds.push_back({IceConnectionNumber(conn), POLLIN, 0});
        if (::poll(fds.data(), fds.size(), -1) < 0)
            return 1;
        if (fds[0].revents != 0) {
            char buffer[256];
            const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
            if (n <= 0)
                nInput = -1;
            else
                input.append(buffer, static_cast<std::size_t>(n));
            for (std::size_t end; (end = input.find('\n')) != std::string::npos; input.erase(0, end + 1)) {
                if (input.compare(0, end, "shutdown") == 0 && g_client)
                    SmsSaveYourself(g_client, SmSaveBoth, True, SmInteractStyleAny, False);
            }
        }
        std::vector<IceConn> open;
        for (std::size_t i = 0; i < conns.size(); ++i) {
            IceConn conn = conns[i];
            // An accepted connection first finishes its set-up, then carries XSMP messages.
            if (fds[1 + local.size() + i].revents != 0 &&
                IceProcessMessages(conn, nullptr, nullptr) == IceProcessMessagesIOError) {
                IceSetShutdownNegotiation(conn, False);
                IceCloseConnection(conn);
                continue;
            }
            open.push_back(conn);
        }
        for (std::size_t i = 0; i < local.size(); ++i) {
            IceAcceptStatus status;
            if (fds[1 + i].revents == 0)
                continue;
            if (IceConn conn = IceAcceptConnection(local[i], &status))
                open.push_back(conn);
        }
        conns = std::move(open);
    }
}

// A desktop session manager for the end-to-end tests (X11 session management, XSMP): it
// prints "SESSION_MANAGER=" and its address, and then a line for each event: "registered"
// when a program has joined, "saved" when one has answered a save, "closed" when one has
// left, "gone" when one's connection broke off. On standard input it takes "checkpoint" (a save,
// the session goes on) and "end" (a save for the session's end, then the order to quit). Only
// programs on this machine may join.
#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>

#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// One program's session. newClient() allocates it and hands the pointer to the callbacks as their
// data; closeConnection() or dropBroken() frees it, depending on how the program leaves. Until
// registerClient() has run, saveAll() passes it over.
struct Client {
    SmsConn connection = nullptr;
    bool registered = false;
};

// Holds accepted connections, including those whose program has not yet opened a session and so
// has no entry in clients.
std::vector<IceConn> connections;
std::vector<Client*> clients;
// Set by saveAll() and read later, when the answers reach saveYourselfDone().
bool ending = false;

void say(const char* event) {
    std::printf("%s\n", event);
    // Output to a pipe is buffered in blocks, so without the flush a waiting test would not see
    // the line.
    std::fflush(stdout);
}

// Each program gets a fresh ID, even one that brings an ID from an earlier session. Both ID
// strings belong to this function and are freed here; a new program's previous ID is null, which
// free() accepts.
Status registerClient(SmsConn connection, SmPointer data, char* previousId) {
    std::free(previousId);
    char* id = SmsGenerateClientID(connection);
    SmsRegisterClientReply(connection, id);
    std::free(id);
    static_cast<Client*>(data)->registered = true;
    say("registered");
    return 1;
}

// Granted at once, without queueing the programs that ask.
void interactRequest(SmsConn connection, SmPointer, int) {
    SmsInteract(connection);
}

void interactDone(SmsConn, SmPointer, Bool) {}

// A program's own wish for a save is dropped; saves start only from a line on standard input.
void saveYourselfRequest(SmsConn, SmPointer, int, Bool, int, Bool, Bool) {}

// Phase two is granted at once too, without waiting for the other programs to finish their first
// phase.
void saveYourselfPhase2Request(SmsConn connection, SmPointer) {
    SmsSaveYourselfPhase2(connection);
}

// The answer depends on the save that was asked for last: after "end" the program is told to quit,
// after "checkpoint" it is told to carry on. The program's own success flag is not looked at.
void saveYourselfDone(SmsConn connection, SmPointer, Bool) {
    say("saved");
    if (ending)
        SmsDie(connection);
    else
        SmsSaveComplete(connection);
}

void closeConnection(SmsConn connection, SmPointer data, int count, char** reasons) {
    SmFreeReasons(count, reasons);
    // Must be fetched first, as SmsCleanUp() frees the session connection it is read from.
    IceConn ice = SmsGetIceConnection(connection);
    SmsCleanUp(connection);
    // Without this, IceCloseConnection() could negotiate the shutdown with the other side instead
    // of closing right away.
    IceSetShutdownNegotiation(ice, False);
    IceCloseConnection(ice);
    std::erase(connections, ice);
    auto* client = static_cast<Client*>(data);
    std::erase(clients, client);
    delete client;
    say("closed");
}

// Nothing is stored, but the callback owns the array and its properties and has to free both.
void setProperties(SmsConn, SmPointer, int count, SmProp** properties) {
    for (int i = 0; i < count; ++i)
        SmFreeProperty(properties[i]);
    std::free(properties);
}

void deleteProperties(SmsConn, SmPointer, int count, char** names) {
    for (int i = 0; i < count; ++i)
        std::free(names[i]);
    std::free(names);
}

// Answers with an empty list, in keeping with setProperties(), which keeps nothing.
void getProperties(SmsConn connection, SmPointer) {
    SmsReturnProperties(connection, 0, nullptr);
}

// libSM calls this when a connection opens a session. The mask has to name each callback filled in
// below, and returning 1 accepts the program, which still has to register.
Status newClient(SmsConn connection, SmPointer, unsigned long* mask, SmsCallbacks* callbacks,
                 char**) {
    auto* client = new Client{connection};
    clients.push_back(client);
    *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask |
            SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask |
            SmsSaveYourselfDoneProcMask | SmsCloseConnectionProcMask | SmsSetPropertiesProcMask |
            SmsDeletePropertiesProcMask | SmsGetPropertiesProcMask;
    callbacks->register_client = {registerClient, client};
    callbacks->interact_request = {interactRequest, client};
    callbacks->interact_done = {interactDone, client};
    callbacks->save_yourself_request = {saveYourselfRequest, client};
    callbacks->save_yourself_phase2_request = {saveYourselfPhase2Request, client};
    callbacks->save_yourself_done = {saveYourselfDone, client};
    callbacks->close_connection = {closeConnection, client};
    callbacks->set_properties = {setProperties, client};
    callbacks->delete_properties = {deleteProperties, client};
    callbacks->get_properties = {getProperties, client};
    return 1;
}

// Programs of this machine only, through its local sockets.
Bool localOnly(char* hostname) {
    // Serves both as the host check for libSM and libICE and as main()'s filter for listen
    // addresses, which start with the same transport names.
    return hostname &&
           (std::strncmp(hostname, "local/", 6) == 0 || std::strncmp(hostname, "unix/", 5) == 0);
}

void saveAll(bool end) {
    // Set before the requests go out; this function only asks, and the answers come in through the
    // main loop.
    ending = end;
    for (Client* client : clients) {
        if (client->registered)
            SmsSaveYourself(client->connection, SmSaveBoth, end ? True : False, SmInteractStyleNone,
                            False);
    }
}

// A program that goes away without a word is one event among others, not the end of this one.
void ignoreBrokenConnection(IceConn) {}

void dropBroken(IceConn ice) {
    for (Client* client : clients) {
        if (SmsGetIceConnection(client->connection) != ice)
            continue;
        SmsCleanUp(client->connection);
        // Erasing invalidates the loop's iterators, so the break below has to follow. A connection
        // that broke before it opened a session matches no client, and only its ICE part is
        // closed.
        std::erase(clients, client);
        delete client;
        break;
    }
    IceSetShutdownNegotiation(ice, False);
    IceCloseConnection(ice);
    std::erase(connections, ice);
    say("gone");
}

} // namespace

int main() {
    // libICE's default handler exits the process. With one that returns, the failure comes back
    // from IceProcessMessages() as an I/O error.
    IceSetIOErrorHandler(ignoreBrokenConnection);
    char error[256] = "";
    // Registers the session protocol with libICE, so it has to come before any connection is
    // accepted.
    if (!SmsInitialize("cantivo-tests", "1.0", newClient, nullptr, localOnly, sizeof error,
                       error)) {
        std::fprintf(stderr, "sessionend: %s\n", error);
        return 1;
    }
    int count = 0;
    IceListenObj* listeners = nullptr;
    if (!IceListenForConnections(&count, &listeners, sizeof error, error)) {
        std::fprintf(stderr, "sessionend: %s\n", error);
        return 1;
    }
    std::string address;
    for (int i = 0; i < count; ++i) {
        IceSetHostBasedAuthProc(listeners[i], localOnly);
        char* id = IceGetListenConnectionString(listeners[i]);
        // All listeners are kept, but only local addresses are announced, joined by commas as
        // SESSION_MANAGER expects.
        if (localOnly(id))
            address += (address.empty() ? "" : ",") + std::string(id);
        std::free(id);
    }
    if (address.empty()) {
        std::fprintf(stderr, "sessionend: no local socket to listen on\n");
        return 1;
    }
    std::printf("SESSION_MANAGER=%s\n", address.c_str());
    std::fflush(stdout);

    std::string input;
    for (;;) {
        // Built anew each round because connections come and go: standard input first, then the
        // listeners, then the connections.
        std::vector<pollfd> watched{{STDIN_FILENO, POLLIN, 0}};
        for (int i = 0; i < count; ++i)
            watched.push_back({IceGetListenConnectionNumber(listeners[i]), POLLIN, 0});
        for (IceConn ice : connections)
            watched.push_back({IceConnectionNumber(ice), POLLIN, 0});
        // An interrupted poll leaves no results to read, so the round starts over.
        if (::poll(watched.data(), watched.size(), -1) < 0)
            continue;
        if (watched[0].revents & (POLLIN | POLLHUP)) {
            char bytes[256];
            const ssize_t n = ::read(STDIN_FILENO, bytes, sizeof bytes);
            // End of input ends the program, so a test can stop it by closing the pipe.
            if (n <= 0)
                return 0;
            input.append(bytes, static_cast<std::size_t>(n));
            // One read may bring several lines or part of one; an unfinished line stays in input
            // for the next read.
            for (std::size_t end; (end = input.find('\n')) != std::string::npos;) {
                const std::string line = input.substr(0, end);
                input.erase(0, end + 1);
                if (line == "checkpoint" || line == "end")
                    saveAll(line == "end");
            }
        }
        for (int i = 0; i < count; ++i) {
            if (!(watched[1 + i].revents & POLLIN))
                continue;
            IceAcceptStatus status;
            if (IceConn ice = IceAcceptConnection(listeners[i], &status))
                connections.push_back(ice);
        }
        const std::vector<IceConn> open = connections;
        for (std::size_t i = 0; i < open.size(); ++i) {
            if (!(watched[1 + count + i].revents & (POLLIN | POLLHUP)))
                continue;
            // A program that leaves in order is taken down by closeConnection() within this call,
            // so only an I/O error needs dropBroken().
            if (IceProcessMessages(open[i], nullptr, nullptr) == IceProcessMessagesIOError)
                dropBroken(open[i]);
        }
    }
}

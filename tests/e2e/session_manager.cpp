// A session manager for the end-to-end tests, as small as the X session protocol allows: it
// listens on a local socket, writes its address (the value of SESSION_MANAGER) to the file named
// by its argument, registers every client that connects, and on SIGUSR1 asks every client to save
// itself for a logout (shutdown, global, no interaction), as a desktop does when the user logs
// out. It reports on standard output, one line each: "registered", "save-yourself-sent",
// "save-yourself-done 1" (or 0 when the client says it failed), "closed".
//
// Usage: session_manager ADDRESS-FILE

#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>
#include <poll.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

enum { kMaxClients = 16, kMaxListeners = 8 };

SmsConn clients[kMaxClients];  // registered through the session protocol
int clientCount;
IceConn connections[kMaxClients];  // every connection accepted, set up or not
int connectionCount;
int savePipe[2];  // SIGUSR1 reaches the loop through this pipe

void report(const char* line) {
  printf("%s\n", line);
  fflush(stdout);
}

void onSaveSignal(int signalNumber) {
  (void)signalNumber;
  const int saved = errno;
  (void)!::write(savePipe[1], "s", 1);
  errno = saved;
}

Status registerClient(SmsConn conn, SmPointer data, char* previousId) {
  (void)data;
  const int returning = previousId != nullptr;
  free(previousId);
  char* id = SmsGenerateClientID(conn);
  if (!id) return 0;
  SmsRegisterClientReply(conn, id);
  free(id);
  report(returning ? "registered again" : "registered");
  return 1;
}

void saveYourselfDone(SmsConn conn, SmPointer data, Bool success) {
  (void)conn;
  (void)data;
  report(success ? "save-yourself-done 1" : "save-yourself-done 0");
}

// Closes a connection and forgets it, with the client on it.
void closeIce(IceConn ice) {
  for (int i = 0; i < clientCount; ++i) {
    if (SmsGetIceConnection(clients[i]) != ice) continue;
    SmsCleanUp(clients[i]);
    clients[i] = clients[--clientCount];
    break;
  }
  for (int i = 0; i < connectionCount; ++i) {
    if (connections[i] != ice) continue;
    connections[i] = connections[--connectionCount];
    break;
  }
  IceSetShutdownNegotiation(ice, False);
  IceCloseConnection(ice);
  report("closed");
}

void closeConnection(SmsConn conn, SmPointer data, int count, char** reasons) {
  (void)data;
  SmFreeReasons(count, reasons);
  closeIce(SmsGetIceConnection(conn));
}

void setProperties(SmsConn conn, SmPointer data, int count, SmProp** properties) {
  (void)conn;
  (void)data;
  for (int i = 0; i < count; ++i) SmFreeProperty(properties[i]);
  free(properties);
}

void deleteProperties(SmsConn conn, SmPointer data, int count, char** names) {
  (void)conn;
  (void)data;
  for (int i = 0; i < count; ++i) free(names[i]);
  free(names);
}

void getProperties(SmsConn conn, SmPointer data) {
  (void)data;
  SmsReturnProperties(conn, 0, nullptr);
}

void interactRequest(SmsConn conn, SmPointer data, int dialogType) {
  (void)data;
  (void)dialogType;
  SmsInteract(conn);
}

void interactDone(SmsConn conn, SmPointer data, Bool cancelShutdown) {
  (void)conn;
  (void)data;
  (void)cancelShutdown;
}

void saveYourselfRequest(SmsConn conn, SmPointer data, int saveType, Bool shutdown,
                         int interactStyle, Bool fast, Bool global) {
  (void)data;
  (void)global;
  SmsSaveYourself(conn, saveType, shutdown, interactStyle, fast);
}

void saveYourselfPhase2Request(SmsConn conn, SmPointer data) {
  (void)data;
  SmsSaveYourselfPhase2(conn);
}

Status newClient(SmsConn conn, SmPointer data, unsigned long* mask, SmsCallbacks* callbacks,
                 char** failureReason) {
  (void)data;
  if (clientCount == kMaxClients) {
    *failureReason = strdup("too many clients");
    return 0;
  }
  clients[clientCount++] = conn;
  memset(callbacks, 0, sizeof *callbacks);
  callbacks->register_client.callback = registerClient;
  callbacks->interact_request.callback = interactRequest;
  callbacks->interact_done.callback = interactDone;
  callbacks->save_yourself_request.callback = saveYourselfRequest;
  callbacks->save_yourself_phase2_request.callback = saveYourselfPhase2Request;
  callbacks->save_yourself_done.callback = saveYourselfDone;
  callbacks->close_connection.callback = closeConnection;
  callbacks->set_properties.callback = setProperties;
  callbacks->delete_properties.callback = deleteProperties;
  callbacks->get_properties.callback = getProperties;
  *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask |
          SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask |
          SmsSaveYourselfDoneProcMask | SmsCloseConnectionProcMask | SmsSetPropertiesProcMask |
          SmsDeletePropertiesProcMask | SmsGetPropertiesProcMask;
  return 1;
}

// Every client of this test runs as the same user on the same machine.
Bool anyHost(char* hostName) {
  (void)hostName;
  return True;
}

// A client that goes away is closed by the loop; libICE's own handler would end this program.
void ignoreIoError(IceConn ice) {
  (void)ice;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: session_manager ADDRESS-FILE\n");
    return 2;
  }
  IceSetIOErrorHandler(ignoreIoError);
  char error[256];
  if (!SmsInitialize("sorine-tests", "1", newClient, nullptr, anyHost, sizeof error, error)) {
    fprintf(stderr, "session_manager: %s\n", error);
    return 1;
  }
  int listenerCount = 0;
  IceListenObj* listeners = nullptr;
  if (!IceListenForConnections(&listenerCount, &listeners, sizeof error, error)) {
    fprintf(stderr, "session_manager: %s\n", error);
    return 1;
  }
  // The local socket alone: the test needs no network.
  struct pollfd fds[kMaxListeners + kMaxClients + 1];
  IceListenObj local[kMaxListeners];
  int localCount = 0;
  for (int i = 0; i < listenerCount && localCount < kMaxListeners; ++i) {
    char* id = IceGetListenConnectionString(listeners[i]);
    if (strncmp(id, "local/", 6) == 0) {
      IceSetHostBasedAuthProc(listeners[i], anyHost);
      local[localCount++] = listeners[i];
      FILE* out = fopen(argv[1], "w");
      if (!out || fprintf(out, "%s\n", id) < 0 || fclose(out) != 0) {
        perror("session_manager: the address file");
        return 1;
      }
    }
    free(id);
  }
  if (localCount == 0) {
    fprintf(stderr, "session_manager: no local socket\n");
    return 1;
  }
  if (pipe(savePipe) != 0) return 1;
  signal(SIGUSR1, onSaveSignal);
  signal(SIGPIPE, SIG_IGN);

  for (;;) {
    int n = 0;
    fds[n++] = pollfd{.fd = savePipe[0], .events = POLLIN, .revents = 0};
    for (int i = 0; i < localCount; ++i)
      fds[n++] =
          pollfd{.fd = IceGetListenConnectionNumber(local[i]), .events = POLLIN, .revents = 0};
    for (int i = 0; i < connectionCount; ++i)
      fds[n++] = pollfd{.fd = IceConnectionNumber(connections[i]), .events = POLLIN, .revents = 0};
    if (poll(fds, n, -1) < 0) {
      if (errno == EINTR) continue;
      perror("session_manager: poll");
      return 1;
    }
    if (fds[0].revents) {
      char byte;
      (void)!::read(savePipe[0], &byte, 1);
      for (int i = 0; i < clientCount; ++i)
        SmsSaveYourself(clients[i], SmSaveBoth, True, SmInteractStyleNone, False);
      report("save-yourself-sent");
    }
    for (int i = 0; i < localCount; ++i) {
      if (!fds[1 + i].revents) continue;
      IceAcceptStatus status;
      IceConn ice = IceAcceptConnection(local[i], &status);
      if (!ice) continue;
      if (connectionCount == kMaxClients) {
        IceCloseConnection(ice);
        continue;
      }
      connections[connectionCount++] = ice;
    }
    // The connections as they were polled: processing one may close it.
    IceConn polled[kMaxClients];
    const int polledCount = n - 1 - localCount;
    for (int i = 0; i < polledCount; ++i) polled[i] = connections[i];
    for (int i = 0; i < polledCount; ++i) {
      if (!fds[1 + localCount + i].revents) continue;
      IceConn ice = polled[i];
      int open = 0;
      for (int k = 0; k < connectionCount; ++k) open |= connections[k] == ice;
      if (!open) continue;
      const IceProcessMessagesStatus status = IceProcessMessages(ice, nullptr, nullptr);
      if (status == IceProcessMessagesConnectionClosed) continue;  // closed by closeConnection
      if (status == IceProcessMessagesIOError || IceConnectionStatus(ice) == IceConnectRejected)
        closeIce(ice);
    }
  }
}

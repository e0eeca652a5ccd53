#pragma once

#include <string>

#include "alerts/alert_log.h"
#include "update/comms_error_log.h"

namespace quotarium {

class Clock;
class DocumentServices;
class FormHost;
class StatusBar;
class Stockwatch;
struct Preferences;
struct QuoteServices;

// State that outlives one update and is shared by all documents.
struct UpdateSession {
    // True while an ESI update runs again after asking the service to add the
    // stocks its page lacked; cleared when a page is applied.
    bool retryAfterAdd = false;
    // Where the downloaded pages are kept ("stkwtch.tmp", "<EPIC>.tmp"); empty
    // for the current directory.
    std::string workFolder;
};

// Everything one document's update reaches: its data and framework services,
// the application's logs, preferences and clock. The network is the one the
// update is driven on (remoteUpdate, UpdateQueue).
struct UpdateContext {
    Stockwatch& stockwatch;
    DocumentServices& document;
    FormHost& forms;
    StatusBar& status;
    CommsErrorLog& commsLog;
    AlertLog& alertLog;
    const Clock& clock;
    const Preferences& preferences;
    const QuoteServices& services;
    UpdateSession& session;
};

}  // namespace quotarium

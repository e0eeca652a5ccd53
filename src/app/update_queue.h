#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/update_network.h"
#include "update/document_update.h"

namespace quotarium {

class CQuotariumDoc;

// How far the updates under way have gone, for a progress indicator.
struct UpdateProgress {
    std::string title;      // the document being updated; empty when none
    int documentsDone = 0;  // of this run of updates ("Remote Update All")
    int documentsTotal = 0;
    int pagesDone = 0;  // of the document being updated
    int pagesTotal = 0;
};

// What the main window hears of the updates, on the user-interface thread.
class UpdateQueueListener {
public:
    virtual ~UpdateQueueListener() = default;
    // An update began, went on a page, or ended: the progress has changed.
    virtual void updateProgressed() = 0;
    // The update of `document` has ended (its result, failure and alerts).
    virtual void updateEnded(CQuotariumDoc& document, const DocumentUpdate& update) = 0;
};

// The documents waiting for "Remote Update " and the one being updated: one
// at a time, in the order asked, each a DocumentUpdate driven on the
// network. With a blocking network every update is over before add()
// returns; with a threaded one they go on from the event loop, and the
// windows stay live.
class UpdateQueue : private NetworkListener {
public:
    using ContextFor = std::function<UpdateContext(CQuotariumDoc&)>;
    struct Hooks {
        // A document's update context.
        ContextFor contextFor;
        // Runs as each document's update ends, before the listener hears of it.
        std::function<void(const DocumentUpdate&)> ended;
        // Runs each time the last update of a run has ended.
        std::function<void()> idle;
    };

    UpdateQueue(UpdateNetwork& network, Hooks hooks);
    ~UpdateQueue() override;
    UpdateQueue(const UpdateQueue&) = delete;
    UpdateQueue& operator=(const UpdateQueue&) = delete;

    void setListener(UpdateQueueListener* listener) { m_listener = listener; }

    // Queues `document` unless it is queued or being updated already, and
    // starts it when nothing else is under way; with `import`, the update
    // imports those stocks' price history instead (see HistoryImport).
    void add(CQuotariumDoc& document, std::optional<HistoryImport> import = std::nullopt);
    // Stops the update under way (see DocumentUpdate::cancel) and drops the
    // documents still waiting, which stay as they are.
    void cancel();

    // Whether an update is under way or waiting.
    bool busy() const { return m_current != nullptr || !m_waiting.empty(); }
    // Whether `document` is being updated or waits for it.
    bool updating(const CQuotariumDoc& document) const;
    UpdateProgress progress() const;

    // The updates of the latest run that failed, each as "TITLE: failure",
    // in the order they ended; emptied as the next run begins. A window
    // shows them once the run is over.
    const std::vector<std::string>& runFailures() const { return m_runFailures; }
    // Those failures in brief ("Update failed", "3 updates failed"), and one
    // a line; both empty when none failed.
    std::string runFailureSummary() const;
    std::string runFailureDetails() const;

private:
    void drive();
    void startNext();
    void endCurrent();

    // NetworkListener, for the request under way.
    void responseBegan() override;
    void pageEnded() override;
    void requestEnded(const std::vector<HttpOutcome>& outcomes) override;

    UpdateNetwork& m_network;
    Hooks m_hooks;
    UpdateQueueListener* m_listener = nullptr;
    struct Waiting {
        CQuotariumDoc* document;
        std::optional<HistoryImport> import;
    };
    std::deque<Waiting> m_waiting;
    CQuotariumDoc* m_currentDocument = nullptr;
    std::unique_ptr<DocumentUpdate> m_current;
    bool m_requestUnderWay = false;
    bool m_driving = false;
    int m_documentsDone = 0;
    int m_documentsTotal = 0;
    std::vector<std::string> m_runFailures;
};

}  // namespace quotarium

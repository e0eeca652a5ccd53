/*
 * Runs updates of documents one at a time. add() queues a document; drive() starts the next queued
 * update, sends its pending request to the network and ends updates that have finished. The
 * network reports back through responseBegan, pageEnded and requestEnded, which pass the news to
 * the current DocumentUpdate and restart the loop. The document counts and the list of failures
 * cover one run, from an add while idle until the queue empties, and hooks and an optional
 * listener hear of progress and endings.
 */
#include "app/update_queue.h"

#include <algorithm>
#include <string>

#include "doc/quotarium_doc.h"

namespace quotarium {

UpdateQueue::UpdateQueue(UpdateNetwork& network, Hooks hooks)
    : m_network(network), m_hooks(std::move(hooks)) {}

UpdateQueue::~UpdateQueue() {
    if (m_requestUnderWay) {
        m_network.abandon();
    }
}

void UpdateQueue::add(CQuotariumDoc& document, std::optional<HistoryImport> import) {
    // A document that is already current or waiting is not queued twice, and it is not counted
    // again.
    if (updating(document)) {
        return;
    }
    // A new run begins when the queue is idle: the last run's counts and failures are cleared, so
    // the summary covers only documents added since.
    if (!busy()) {
        m_documentsDone = 0;
        m_documentsTotal = 0;
        m_runFailures.clear();
    }
    m_waiting.push_back({&document, std::move(import)});
    ++m_documentsTotal;
    drive();
}

void UpdateQueue::cancel() {
    m_waiting.clear();
    if (m_current == nullptr) {
        return;
    }
    if (m_requestUnderWay) {
        // The flag is cleared before abandoning, so a late requestEnded is dropped and drive()
        // does not wait on the abandoned request.
        m_requestUnderWay = false;
        m_network.abandon();
    }
    m_current->cancel();
    // drive() then carries on with the current update as cancel() left it, ending that update if
    // it reports ended.
    drive();
}

bool UpdateQueue::updating(const CQuotariumDoc& document) const {
    return m_currentDocument == &document ||
           std::any_of(m_waiting.begin(), m_waiting.end(), [&document](const Waiting& waiting) {
               return waiting.document == &document;
           });
}

std::string UpdateQueue::runFailureSummary() const {
    if (m_runFailures.empty()) {
        return {};
    }
    return m_runFailures.size() == 1 ? "Update failed"
                                     : std::to_string(m_runFailures.size()) + " updates failed";
}

std::string UpdateQueue::runFailureDetails() const {
    std::string details;
    for (const std::string& failure : m_runFailures) {
        details += (details.empty() ? "" : "\n") + failure;
    }
    return details;
}

UpdateProgress UpdateQueue::progress() const {
    UpdateProgress progress;
    progress.documentsDone = m_documentsDone;
    progress.documentsTotal = m_documentsTotal;
    if (m_current != nullptr) {
        // The title is read only while an update is current, since m_currentDocument is set and
        // cleared together with m_current.
        progress.title = m_currentDocument->title();
        progress.pagesDone = m_current->pagesDone();
        progress.pagesTotal = m_current->pagesTotal();
    }
    return progress;
}

// Runs updates until one waits for the network or none is left. A blocking
// network answers inside perform(), and requestEnded() then finds this loop
// running and leaves the next step to it, so that a long run of answers
// never deepens the stack.
void UpdateQueue::drive() {
    if (m_driving) {
        return;
    }
    m_driving = true;
    while (!m_requestUnderWay) {
        if (m_current == nullptr) {
            if (m_waiting.empty()) {
                break;
            }
            startNext();
            continue;
        }
        if (m_current->ended()) {
            endCurrent();
            if (!busy() && m_hooks.idle) {
                m_hooks.idle();
            }
            continue;
        }
        m_requestUnderWay = true;
        m_network.perform(*m_current->pending(), *this);
    }
    m_driving = false;
}

void UpdateQueue::startNext() {
    Waiting next = std::move(m_waiting.front());
    m_waiting.pop_front();
    m_currentDocument = next.document;
    m_current = next.import
                    ? std::make_unique<DocumentUpdate>(m_hooks.contextFor(*m_currentDocument),
                                                       std::move(*next.import))
                    : std::make_unique<DocumentUpdate>(m_hooks.contextFor(*m_currentDocument));
    m_current->start();
    if (m_listener != nullptr) {
        m_listener->updateProgressed();
    }
}

void UpdateQueue::endCurrent() {
    // The update is taken out of m_current before the hooks and listener run, so progress() and
    // updating() called from them see this document as done.
    std::unique_ptr<DocumentUpdate> ended = std::move(m_current);
    CQuotariumDoc* document = m_currentDocument;
    m_currentDocument = nullptr;
    ++m_documentsDone;
    if (ended->result() == UpdateResult::kFailed) {
        m_runFailures.push_back(document->title() + ": " + ended->failure());
    }
    if (m_hooks.ended) {
        m_hooks.ended(*ended);
    }
    if (m_listener != nullptr) {
        m_listener->updateEnded(*document, *ended);
        m_listener->updateProgressed();
    }
}

void UpdateQueue::responseBegan() {
    if (m_current != nullptr) {
        m_current->responseBegan();
    }
}

void UpdateQueue::pageEnded() {
    if (m_current != nullptr) {
        m_current->pageEnded();
        if (m_listener != nullptr) {
            m_listener->updateProgressed();
        }
    }
}

void UpdateQueue::requestEnded(const std::vector<HttpOutcome>& outcomes) {
    // A reply that comes when no request is under way, as after cancel(), is dropped.
    if (!m_requestUnderWay || m_current == nullptr) {
        return;
    }
    m_requestUnderWay = false;
    m_current->deliver(outcomes);
    drive();
}

}  // namespace quotarium

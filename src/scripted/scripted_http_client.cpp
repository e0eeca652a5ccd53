/*
 * Answers HTTP requests from per-URL scripts instead of the network. serve, serveStatus and fail
 * replace a URL's answer list, while serveNext and failNext append to it. fetch records each
 * request and hands out the list in order, repeating the last answer once the list is used up.
 * send and fetchAll are built on fetch.
 */
#include "scripted/scripted_http_client.h"

#include <algorithm>
#include <fstream>

namespace quotarium {

void ScriptedHttpClient::serve(const std::string& url, std::string body) {
    m_answers[url] = {Answer{HttpOutcome{}, std::move(body)}};
}

void ScriptedHttpClient::serveStatus(const std::string& url, int httpStatus, std::string body) {
    HttpOutcome outcome;
    outcome.httpStatus = httpStatus;
    m_answers[url] = {Answer{outcome, std::move(body)}};
}

void ScriptedHttpClient::fail(const std::string& url, HttpOutcome::Status status,
                              std::string message) {
    m_answers[url] = {Answer{HttpOutcome{status, std::move(message)}, {}}};
}

void ScriptedHttpClient::serveNext(const std::string& url, std::string body) {
    m_answers[url].push_back(Answer{HttpOutcome{}, std::move(body)});
}

void ScriptedHttpClient::failNext(const std::string& url, HttpOutcome::Status status,
                                  std::string message) {
    m_answers[url].push_back(Answer{HttpOutcome{status, std::move(message)}, {}});
}

HttpOutcome ScriptedHttpClient::fetch(const HttpFetch& request,
                                      const std::function<void()>& beforeBody) {
    m_requests.push_back(request);
    if (m_cancelled) {
        return {HttpOutcome::Status::kTransportError, kCancelledMessage};
    }
    auto found = m_answers.find(request.url);
    // With an unlisted body set, any URL without answers succeeds and gets that body.
    if ((found == m_answers.end() || found->second.empty()) && m_unlisted) {
        if (!request.bodyPath.empty()) {
            std::ofstream(request.bodyPath, std::ios::binary | std::ios::trunc) << *m_unlisted;
        }
        return HttpOutcome{};
    }
    if (found == m_answers.end() || found->second.empty()) {
        return {HttpOutcome::Status::kTransportError, "Couldn't connect to server"};
    }
    std::size_t& served = m_served[request.url];
    // Each fetch of a URL advances its count, so with answers A and B the fetches give A, B, B, B.
    const Answer& answer = found->second[std::min(served, found->second.size() - 1)];
    ++served;
    // An outcome that is not done is returned before beforeBody runs or any file is written.
    if (!answer.outcome.done()) {
        return answer.outcome;
    }
    if (beforeBody) {
        beforeBody();
    }
    if (!request.bodyPath.empty()) {
        // The body file is truncated and written only for a done outcome, so a failing answer
        // leaves any earlier file as it was.
        std::ofstream(request.bodyPath, std::ios::binary | std::ios::trunc) << answer.body;
    }
    return answer.outcome;
}

HttpOutcome ScriptedHttpClient::send(const HttpFetch& request) {
    m_sent.push_back(request.url);
    // send records its URL and clears bodyPath, so the answer still counts as served but nothing
    // is written.
    HttpFetch unread = request;
    unread.bodyPath.clear();
    return fetch(unread, nullptr);
}

std::vector<HttpOutcome> ScriptedHttpClient::fetchAll(const std::vector<HttpFetch>& requests,
                                                      int /*maxInFlight*/, FetchStop stop,
                                                      const std::function<void()>& pageEnded) {
    std::vector<HttpOutcome> outcomes;
    for (const HttpFetch& request : requests) {
        // Once the previous outcome meets the stop rule, the remaining requests are not fetched.
        // Each gets a transport error with kNotFetchedMessage, which keeps one outcome per
        // request.
        if (!outcomes.empty() && stopsFetching(stop, outcomes.back())) {
            HttpOutcome notFetched;
            notFetched.status = HttpOutcome::Status::kTransportError;
            notFetched.message = kNotFetchedMessage;
            outcomes.resize(requests.size(), notFetched);
            break;
        }
        outcomes.push_back(fetch(request, nullptr));
        if (pageEnded) {
            pageEnded();
        }
    }
    return outcomes;
}

std::vector<std::string> ScriptedHttpClient::requestedUrls() const {
    std::vector<std::string> urls;
    for (const HttpFetch& request : m_requests) {
        urls.push_back(request.url);
    }
    return urls;
}

}  // namespace quotarium

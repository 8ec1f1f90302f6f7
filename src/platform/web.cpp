// Web request components: the libcurl implementation and the scripted one.
#include "platform/web.h"

#include <algorithm>
#include <mutex>

#include <curl/curl.h>

namespace hozokko {

namespace {

// State shared by the two callbacks of one request: the body grows here up to maxBodyBytes, and
// overLimit records that the cap, not the network, ended the transfer.
struct Transfer {
    std::string body;
    std::string statusText;
    std::size_t maxBodyBytes = 0;
    bool overLimit = false;
};

// Returning fewer bytes than given makes libcurl abort the transfer. With the 4 MiB cap
// (4,194,304), a body of 4,194,000 bytes plus 500 more gives 4,194,500, which is refused; a body
// that ends exactly at the cap is kept.
std::size_t receiveBody(char* data, std::size_t size, std::size_t count, void* context) {
    auto& transfer = *static_cast<Transfer*>(context);
    const std::size_t bytes = size * count;
    if (transfer.body.size() + bytes > transfer.maxBodyBytes) {
        transfer.overLimit = true;
        return 0; // ends the transfer
    }
    transfer.body.append(data, bytes);
    return bytes;
}

// Keeps the reason phrase of the last status line (redirects bring several).
std::size_t receiveHeader(char* data, std::size_t size, std::size_t count, void* context) {
    auto& transfer = *static_cast<Transfer*>(context);
    const std::size_t bytes = size * count;
    std::string_view line(data, bytes);
    if (line.starts_with("HTTP/")) {
        transfer.statusText.clear();
        // For "HTTP/1.1 404 Not Found\r\n" the first space follows the version and the second
        // follows the code, leaving "Not Found" once CR and LF are trimmed. "HTTP/2 200\r\n" has
        // no second space, so statusText stays cleared.
        const auto codeStart = line.find(' ');
        const auto textStart =
            codeStart == std::string_view::npos ? codeStart : line.find(' ', codeStart + 1);
        if (textStart != std::string_view::npos) {
            std::string_view text = line.substr(textStart + 1);
            while (!text.empty() && (text.back() == '\r' || text.back() == '\n'))
                text.remove_suffix(1);
            transfer.statusText = text;
        }
    }
    // Every header byte is reported as taken, so header lines never stop the transfer.
    return bytes;
}

class CurlRequest : public WebRequest {
public:
    explicit CurlRequest(const WebLimits& limits) : limits_(limits) {}

    WebResponse get(const std::string& url) override {
        WebResponse response;
        CURL* curl = curl_easy_init();
        if (curl == nullptr) {
            response.failure = "libcurl could not start a request";
            return response;
        }
        Transfer transfer;
        transfer.maxBodyBytes = limits_.maxBodyBytes;
        // libcurl writes its message here during curl_easy_perform. The buffer starts zeroed, so
        // an empty first character means no message was written.
        char errorText[CURL_ERROR_SIZE] = {};
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
        // Only HTTP and HTTPS are allowed, for the first URL and for every redirect target.
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, limits_.connectTimeoutMilliseconds);
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, limits_.totalTimeoutMilliseconds);
        // This lets libcurl refuse a body whose announced size is over the cap; receiveBody covers
        // bodies that arrive without a size.
        curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE,
                         static_cast<curl_off_t>(limits_.maxBodyBytes));
        // Time-outs must not use signals: the program has other threads.
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_USERAGENT, "hozokko/" HOZOKKO_VERSION);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, receiveBody);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
        curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, receiveHeader);
        curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);

        const CURLcode result = curl_easy_perform(curl);
        long status = 0;
        // The code is read before cleanup frees the handle. After redirects it belongs to the last
        // response.
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        curl_easy_cleanup(curl);

        // A refusal from receiveBody ends as a write error, so overLimit is tested first to report
        // the size cap rather than the generic libcurl message.
        if (transfer.overLimit || result == CURLE_FILESIZE_EXCEEDED) {
            response.failure =
                "the answer is larger than " + std::to_string(limits_.maxBodyBytes) + " bytes";
        } else if (result != CURLE_OK) {
            response.failure = errorText[0] != '\0' ? errorText : curl_easy_strerror(result);
        } else {
            // sent is true for any status, 404 and 500 included; callers must check status
            // themselves.
            response.sent = true;
            response.status = static_cast<int>(status);
            response.statusText = std::move(transfer.statusText);
            response.body = std::move(transfer.body);
        }
        return response;
    }

private:
    WebLimits limits_;
};

bool isKnownComponent(std::string_view name) {
    return std::find(requestComponentNames.begin(), requestComponentNames.end(), name) !=
           requestComponentNames.end();
}

class ScriptedRequest : public WebRequest {
public:
    explicit ScriptedRequest(ScriptedWeb& web) : web_(web) {}

    // Every URL is recorded before lookup, unknown ones included. A stored answer is returned as a
    // copy, so the table is unchanged.
    WebResponse get(const std::string& url) override {
        web_.requests.push_back(url);
        const auto found = web_.responses.find(url);
        if (found != web_.responses.end())
            return found->second;
        WebResponse notFound;
        notFound.sent = true;
        notFound.status = 404;
        notFound.statusText = "Not Found";
        return notFound;
    }

private:
    // Held by reference: the ScriptedWeb must outlive every request it creates.
    ScriptedWeb& web_;
};

} // namespace

CurlWebComponents::CurlWebComponents(WebLimits limits) : limits_(limits) {
    static std::once_flag initialised;
    // call_once runs the global libcurl setup a single time, however many CurlWebComponents are
    // built and from whichever threads.
    std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Each known name yields the same libcurl request, which takes a copy of the limits at creation.
std::unique_ptr<WebRequest> CurlWebComponents::createComponent(std::string_view name) {
    if (!isKnownComponent(name))
        return nullptr;
    return std::make_unique<CurlRequest>(limits_);
}

ScriptedWeb::ScriptedWeb()
    : availableComponents(requestComponentNames.begin(), requestComponentNames.end()) {}

std::unique_ptr<WebRequest> ScriptedWeb::createComponent(std::string_view name) {
    // availableComponents starts with all known names; erasing one makes its creation return
    // nullptr. Successful creations are recorded in order.
    if (!availableComponents.contains(name))
        return nullptr;
    createdComponents.emplace_back(name);
    return std::make_unique<ScriptedRequest>(*this);
}

void ScriptedWeb::serve(const std::string& url, std::string body) {
    WebResponse response;
    response.sent = true;
    response.status = 200;
    response.statusText = "OK";
    response.body = std::move(body);
    // The URL is an exact map key, and a later call replaces an earlier answer for it.
    responses[url] = std::move(response);
}

} // namespace hozokko

// Stand-in for the system's web request components: a component is created
// by name and makes synchronous GET requests. Every known name maps to the
// one libcurl implementation; tests use a scripted server instead.
#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace hozokko {

// The component names callers try, in their order of preference.
inline constexpr std::array<std::string_view, 10> requestComponentNames{
    "WinHttp.WinHttpRequest.5.1", "WinHttp.WinHttpRequest.5", "WinHttp.WinHttpRequest",
    "MSXML2.XMLHTTP.6.0",         "MSXML2.XMLHTTP.5.0",       "MSXML2.XMLHTTP.4.0",
    "MSXML2.XMLHTTP.3.0",         "MSXML2.XMLHTTP.2.6",       "MSXML2.XMLHTTP",
    "MSXML.XMLHTTPRequest",
};

struct WebResponse {
    // False when no answer came: no connection, a time-out, or a body over
    // the size cap. Status and body are then empty.
    bool sent = false;
    int status = 0;
    std::string statusText;
    std::string body; // the bytes as received
    std::string failure;
};

class WebRequest {
public:
    virtual ~WebRequest() = default;
    virtual WebResponse get(const std::string& url) = 0;
};

class WebComponents {
public:
    virtual ~WebComponents() = default;
    // nullptr when no component of that name can be created.
    virtual std::unique_ptr<WebRequest> createComponent(std::string_view name) = 0;
};

struct WebLimits {
    // A dead server costs at most these waits per request.
    long connectTimeoutMilliseconds = 5000;
    long totalTimeoutMilliseconds = 30000;
    // A longer body is refused, not cut.
    std::size_t maxBodyBytes = 4 * 1024 * 1024;
};

// HTTP and HTTPS through libcurl, redirects followed within the same limits.
class CurlWebComponents : public WebComponents {
public:
    explicit CurlWebComponents(WebLimits limits = {});
    std::unique_ptr<WebRequest> createComponent(std::string_view name) override;

private:
    WebLimits limits_;
};

// Answers from a table of URLs and records every request; an unknown URL
// answers 404. Only the names in `availableComponents` can be created.
class ScriptedWeb : public WebComponents {
public:
    ScriptedWeb();
    std::unique_ptr<WebRequest> createComponent(std::string_view name) override;

    std::set<std::string, std::less<>> availableComponents;
    std::map<std::string, WebResponse> responses;
    std::vector<std::string> createdComponents;
    std::vector<std::string> requests;

    // A 200 answer with the body.
    void serve(const std::string& url, std::string body);
};

} // namespace hozokko

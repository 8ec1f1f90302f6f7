// The one routine every sample request goes through: a web request component
// found by name, a synchronous GET, and the answer as text.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/web.h"

namespace hozokko {

struct SampleContext;

// The first component that can be made, trying the known names in order.
std::unique_ptr<WebRequest> createRequestComponent(WebComponents& web);

// Bare line feeds and CR LF pairs both become CR LF; lone carriage returns go.
std::string withCrLfLineEnds(std::string_view text);

// A relative path for a URL: UTF-8 bytes other than letters, digits, "-",
// ".", "_", "~" and "/" are percent-encoded.
std::string escapeUrlPath(std::string_view path);

// The body of a GET of `url` decoded from CP932, with CR LF line ends; empty
// on failure. No component and a status outside 200..299 are told to the
// user; a request that got no answer at all returns empty without a message.
std::string fetchText(const SampleContext& context, WebComponents& web, const std::string& url);

} // namespace hozokko

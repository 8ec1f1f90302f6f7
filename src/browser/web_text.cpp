// Text requests of the sample download.
#include "browser/web_text.h"

#include "base/text_encoding.h"
#include "browser/browser_texts.h"
#include "browser/sample_state.h"
#include "platform/dialogs.h"
#include "shell/shell_state.h"

namespace hozokko {

std::unique_ptr<WebRequest> createRequestComponent(WebComponents& web) {
    // Names are tried in requestComponentNames order; the first component created wins, and
    // nullptr means none could be made.
    for (const std::string_view name : requestComponentNames)
        if (auto component = web.createComponent(name))
            return component;
    return nullptr;
}

std::string withCrLfLineEnds(std::string_view text) {
    std::string result;
    // Room for one added CR per 16 characters; the string still grows past that when needed.
    result.reserve(text.size() + text.size() / 16);
    for (const char c : text) {
        // Every CR is dropped and one is put back before each LF: "a\r\nb\nc\rd" becomes
        // "a\r\nb\r\ncd".
        if (c == '\r')
            continue;
        if (c == '\n')
            result += '\r';
        result += c;
    }
    return result;
}

std::string escapeUrlPath(std::string_view path) {
    static constexpr char hexDigits[] = "0123456789ABCDEF";
    std::string result;
    for (const char c : path) {
        // Taken as unsigned so bytes of 0x80 and above give nibbles 0..15 for the table.
        const auto byte = static_cast<unsigned char>(c);
        const bool kept = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                          (byte >= '0' && byte <= '9') || c == '-' || c == '.' || c == '_' ||
                          c == '~' || c == '/';
        if (kept) {
            result += c;
        } else {
            // Each other byte becomes three characters: a space gives "%20", and the UTF-8 bytes
            // C3 A9 give "%C3%A9".
            result += '%';
            result += hexDigits[byte >> 4];
            result += hexDigits[byte & 0x0F];
        }
    }
    return result;
}

std::string fetchText(const SampleContext& context, WebComponents& web, const std::string& url) {
    const LanguageTable& language = context.shell.language;
    auto request = createRequestComponent(web);
    // One more name is tried when none of the listed names gives a component.
    if (!request)
        request = web.createComponent("MSXML.XMLHTTPRequest");
    if (!request) {
        context.dialogs.showMessage(text(language, texts::noRequestComponent), {},
                                    MessageIcon::critical);
        return {};
    }
    const WebResponse response = request->get(url);
    if (!response.sent)
        return {};
    if (response.status < 200 || response.status > 299) {
        // The code and status text go on a second line after the failure text, as in "404: Not
        // Found".
        context.dialogs.showMessage(text(language, texts::connectionFailed) + "\n" +
                                        std::to_string(response.status) + ": " +
                                        response.statusText,
                                    {}, MessageIcon::none);
        return {};
    }
    // A body that is not CP932 text is not a sample list or work.
    const auto text = cp932ToUtf8(response.body);
    // Line ends are rewritten only after decoding, on the UTF-8 text.
    return text ? withCrLfLineEnds(*text) : std::string();
}

} // namespace hozokko

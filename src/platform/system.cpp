// System services on a freedesktop system: XDG user folders, the browser
// command from $BROWSER or xdg-open, folder tests.
#include "platform/system.h"

#include <cstdlib>
#include <fstream>
#include <system_error>

namespace hozokko {

namespace {

std::string_view trimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

bool isAbsolute(std::string_view path) {
    return !path.empty() && path.front() == '/';
}

// The shell-quoted value of one assignment in user-dirs.dirs.
std::string unquote(std::string_view value) {
    if (value.empty() || value.front() != '"')
        return std::string(value.substr(0, value.find_first_of(" \t#")));
    std::string out;
    for (std::size_t i = 1; i < value.size() && value[i] != '"'; ++i) {
        if (value[i] == '\\' && i + 1 < value.size())
            ++i;
        out.push_back(value[i]);
    }
    return out;
}

// The folder a user-dirs.dirs value names: "$HOME/..." or an absolute path,
// as the file's own rules allow; anything else names nothing.
std::optional<std::string> expandUserDir(const std::string& value, const std::string& home) {
    for (std::string_view prefix : {"$HOME", "${HOME}"}) {
        if (value.starts_with(prefix)) {
            const std::string_view rest = std::string_view(value).substr(prefix.size());
            if (rest.empty() || rest.front() == '/')
                return home + std::string(rest);
        }
    }
    if (isAbsolute(value))
        return value;
    return std::nullopt;
}

// XDG_DOCUMENTS_DIR as the file sets it; the last assignment counts, as when
// the file is sourced by a shell.
std::optional<std::string> documentsEntry(const std::filesystem::path& file,
                                          const std::string& home) {
    std::ifstream stream(file);
    std::optional<std::string> entry;
    constexpr std::string_view key = "XDG_DOCUMENTS_DIR=";
    for (std::string line; std::getline(stream, line);) {
        const std::string_view text = trimBlanks(line);
        if (text.starts_with(key))
            entry = expandUserDir(unquote(trimBlanks(text.substr(key.size()))), home);
    }
    return entry;
}

bool isExecutableFile(const std::filesystem::path& path) {
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (error || !std::filesystem::is_regular_file(status))
        return false;
    using std::filesystem::perms;
    return (status.permissions() & (perms::owner_exec | perms::group_exec | perms::others_exec)) !=
           perms::none;
}

} // namespace

std::string processEnvironmentVariable(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    return value ? std::string(value) : std::string();
}

DocumentsLocation locateDocumentsFolder(const EnvironmentLookup& variable) {
    std::string home = variable("HOME");
    while (home.size() > 1 && home.back() == '/')
        home.pop_back();
    if (!isAbsolute(home) || !folderExists(home))
        return {};
    std::string configHome = variable("XDG_CONFIG_HOME");
    if (!isAbsolute(configHome))
        configHome = home + "/.config";
    const auto trimmed = [](std::string folder) {
        while (folder.size() > 1 && folder.back() == '/')
            folder.pop_back();
        return folder;
    };
    // A configured folder elsewhere is used only when it is there: the
    // program creates folders inside the home folder and nowhere else.
    if (auto entry = documentsEntry(std::filesystem::path(configHome) / "user-dirs.dirs", home)) {
        const std::string folder = trimmed(*entry);
        const bool inside = folder == home || folder.starts_with(home + "/");
        if (folderExists(folder))
            return {folder, true};
        if (inside && folder.find("/..") == std::string::npos)
            return {folder, false};
    }
    const std::string folder = home + "/Documents";
    return {folder, folderExists(folder)};
}

std::string shippedDataFolder(const std::string& builtIn) {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        const auto installed = program.parent_path().parent_path() / "share" / "hozokko";
        if (std::filesystem::is_regular_file(installed / "Language.txt", error))
            return installed.lexically_normal().string();
    }
    return builtIn;
}

bool folderExists(const std::filesystem::path& path) {
    if (path.empty())
        return false;
    std::error_code error;
    return std::filesystem::is_directory(path, error) && !error;
}

std::optional<std::string> readBrowserCommand(std::string_view commandText,
                                              const EnvironmentLookup& variable) {
    std::string_view text = trimBlanks(commandText);
    if (text.empty())
        return std::nullopt;
    if (text.front() == '"') {
        const auto close = text.find('"', 1);
        // Without its closing quote the program path has no known end.
        if (close == std::string_view::npos)
            return std::nullopt;
        text = text.substr(1, close - 1);
    }

    // Each pair of percent signs is one reference; an unset variable leaves
    // its reference as it was and the search goes on after it.
    std::string command;
    std::size_t position = 0;
    for (;;) {
        const auto open = text.find('%', position);
        const auto close = open == std::string_view::npos ? open : text.find('%', open + 1);
        if (close == std::string_view::npos) {
            command.append(text.substr(position));
            return command;
        }
        command.append(text.substr(position, open - position));
        const std::string_view reference = text.substr(open, close - open + 1);
        const std::string value = variable(std::string(reference.substr(1, reference.size() - 2)));
        command.append(value.empty() ? reference : std::string_view(value));
        position = close + 1;
    }
}

std::string browserCommandText(const EnvironmentLookup& variable) {
    if (std::string browser = variable("BROWSER"); !browser.empty())
        return browser;
    const std::string searchPath = variable("PATH");
    std::size_t start = 0;
    while (start <= searchPath.size()) {
        auto end = searchPath.find(':', start);
        if (end == std::string::npos)
            end = searchPath.size();
        const std::string folder = searchPath.substr(start, end - start);
        // Only absolute entries: the program's working folder is no place to
        // pick up a browser launcher from.
        if (isAbsolute(folder)) {
            const auto candidate = std::filesystem::path(folder) / "xdg-open";
            if (isExecutableFile(candidate))
                return candidate.string();
        }
        start = end + 1;
    }
    return {};
}

} // namespace hozokko

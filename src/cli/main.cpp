// hozokko-cli: the program's work without a window, for scripts and tests.
#include <cstdio>
#include <string>

#include <CLI/CLI.hpp>

int main(int argc, char** argv) {
    CLI::App app{"hozokko-cli: woodworking design tool for beginners, without a window"};
    app.set_version_flag("--version", std::string("hozokko-cli ") + HOZOKKO_VERSION);
    CLI11_PARSE(app, argc, argv);
    if (argc == 1) {
        std::fputs(app.help().c_str(), stdout);
    }
    return 0;
}

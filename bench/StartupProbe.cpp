// Times a program's start from outside, as the learner meets it, with nothing inside the program to help:
// starts it, and prints three times in milliseconds, the first two from just before the start:
//   - the map: a new window of the program is viewable on the X server;
//   - ready: the map has happened and the program's main thread has finished its last burst of work, that
//     is, everything the start queued (the first question and its drawing included) is done: from that
//     moment on it uses under 1 % of a core for a quarter of a second;
//   - the main thread's own time on a processor until it was ready, which other work on the machine does not
//     lengthen as it does the other two.
// The main thread's running time is read from the kernel's scheduler statistics of that thread
// (/proc/PID/task/PID/schedstat, in nanoseconds), sampled every millisecond. Ends the program afterwards.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kQuietSpan = std::chrono::milliseconds(250);
constexpr std::int64_t kQuietNanoseconds = 2'500'000; // 1 % of the span
constexpr auto kGiveUp = std::chrono::seconds(60);

std::set<xcb_window_t> viewableTopLevels(xcb_connection_t* x, xcb_window_t root) {
    std::set<xcb_window_t> viewable;
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(x, xcb_query_tree(x, root), nullptr);
    if (tree == nullptr)
        return viewable;
    const xcb_window_t* children = xcb_query_tree_children(tree);
    const int count = xcb_query_tree_children_length(tree);
    std::vector<xcb_get_window_attributes_cookie_t> asked;
    for (int i = 0; i < count; ++i)
        asked.push_back(xcb_get_window_attributes(x, children[i]));
    for (int i = 0; i < count; ++i) {
        xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(x, asked[i], nullptr);
        if (attributes != nullptr && attributes->map_state == XCB_MAP_STATE_VIEWABLE)
            viewable.insert(children[i]);
        free(attributes);
    }
    free(tree);
    return viewable;
}

// The main thread's time on a processor so far; -1 once the process is gone.
std::int64_t mainThreadNanoseconds(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/schedstat");
    std::int64_t nanoseconds = -1;
    stat >> nanoseconds;
    return stat ? nanoseconds : -1;
}

double millisecondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PROGRAM [ARGUMENT...]\n", argv[0]);
        return 2;
    }
    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x)) {
        std::fprintf(stderr, "no X server\n");
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    const std::set<xcb_window_t> before = viewableTopLevels(x, root);

    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execv(argv[1], argv + 1);
        _exit(127);
    }
    struct Sample {
        Clock::time_point at;
        std::int64_t ran;
    };
    std::vector<Sample> samples;
    std::size_t mapSample = 0;
    bool mapped = false;
    double readyMs = -1;
    double mapMs = -1;
    double ranMs = -1;
    std::size_t candidate = 0;
    while (readyMs < 0 && Clock::now() - start < kGiveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        const std::int64_t ran = mainThreadNanoseconds(pid);
        const Clock::time_point now = Clock::now();
        if (ran < 0)
            break;
        samples.push_back({now, ran});
        if (!mapped) {
            for (const xcb_window_t window : viewableTopLevels(x, root))
                mapped = mapped || before.count(window) == 0;
            if (mapped) {
                mapMs = millisecondsBetween(start, now);
                mapSample = samples.size() - 1;
                candidate = mapSample;
            }
            continue;
        }
        // The first sample since the map after which the thread stayed quiet for the whole span.
        while (candidate < samples.size() && now - samples[candidate].at >= kQuietSpan) {
            std::size_t end = candidate;
            while (samples[end].at - samples[candidate].at < kQuietSpan)
                ++end;
            if (samples[end].ran - samples[candidate].ran < kQuietNanoseconds) {
                readyMs = millisecondsBetween(start, samples[candidate].at);
                ranMs = static_cast<double>(samples[candidate].ran) / 1e6;
                break;
            }
            ++candidate;
        }
    }
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    xcb_disconnect(x);
    if (readyMs < 0) {
        std::fprintf(stderr, "%s: %s\n", argv[1], mapped ? "never went quiet" : "no window was mapped");
        return 1;
    }
    std::printf("%.1f %.1f %.1f\n", mapMs, readyMs, ranMs);
    return 0;
}

// Times whole processes, started in turn so that each gets the same machine: round after round, each
// command once, its standard input and output on /dev/null. Prints each command's median, mean and fastest
// wall time from its start until it was reaped, in microseconds, and the ratio of its median to the first
// command's. Usage: process_start ROUNDS COMMAND... with the commands separated by "--"; a command's first
// words of the form NAME=VALUE are added to its environment (LD_BIND_NOW=1 binds as -z now does).
// Built by bench/quick-filter; a measurement, not a test.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

double Now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

struct Command {
  std::vector<char*> argv, env;
};

// One run of a command, in microseconds; exits the timer if the command cannot start or fails.
double RunOnce(const Command& command) {
  const std::vector<char*>& argv = command.argv;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  const double start = Now();
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), command.env.data()) != 0) {
    std::fprintf(stderr, "cannot start %s\n", argv[0]);
    std::exit(2);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  const double end = Now();
  posix_spawn_file_actions_destroy(&actions);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s failed\n", argv[0]);
    std::exit(2);
  }
  return end - start;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: process_start ROUNDS COMMAND [ARG...] [-- COMMAND [ARG...]]...\n");
    return 2;
  }
  const int rounds = std::atoi(argv[1]);
  std::vector<Command> commands(1);
  for (int i = 2; i < argc; ++i) {
    const std::string word = argv[i];
    if (word == "--") {
      commands.emplace_back();
    } else if (commands.back().argv.empty() && word.find('=') != std::string::npos) {
      commands.back().env.push_back(argv[i]);
    } else {
      commands.back().argv.push_back(argv[i]);
    }
  }
  for (auto& command : commands) {
    for (char** e = environ; *e != nullptr; ++e) command.env.push_back(*e);
    command.argv.push_back(nullptr);
    command.env.push_back(nullptr);
  }
  std::vector<std::vector<double>> times(commands.size());
  for (std::size_t c = 0; c < commands.size(); ++c) RunOnce(commands[c]);  // untimed: warms the caches
  for (int round = 0; round < rounds; ++round) {
    for (std::size_t c = 0; c < commands.size(); ++c) times[c].push_back(RunOnce(commands[c]));
  }
  double firstMedian = 0;
  for (std::size_t c = 0; c < commands.size(); ++c) {
    std::vector<double>& t = times[c];
    std::sort(t.begin(), t.end());
    const double median = t[t.size() / 2];
    double sum = 0;
    for (const double x : t) sum += x;
    if (c == 0) firstMedian = median;
    std::printf("%-40s median %8.1f us  mean %8.1f us  fastest %8.1f us  %.2fx\n", commands[c].argv[0],
                median, sum / static_cast<double>(t.size()), t.front(), median / firstMedian);
  }
  return 0;
}

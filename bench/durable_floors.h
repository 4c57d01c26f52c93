// The floors a durable install and removal are measured against, beside
// `cp` and `rm` (which flush nothing):
//  - the minimal durable program: each file copied to a temporary name in
//    its new folder, one syncfs, each renamed to its name; taken out again
//    by unlinking the files from 8 threads and one syncfs. No journal, no
//    kept versions, no ledger: the least any program can do that leaves
//    the files whole and on the disk.
//  - the durable shell commands: `cp` of the files, then `sync -f`; `rm`
//    of them, then `sync -f`; one process each.
// Each gives the seconds it took; a failure is an error.
#ifndef TARNWICK_BENCH_DURABLE_FLOORS_H_
#define TARNWICK_BENCH_DURABLE_FLOORS_H_

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "bench_support.h"

namespace tarnwick::bench {

// Flushes the file system that holds folder `folder`.
inline void syncfs_of(const fs::path& folder) {
  int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0 || syncfs(fd) != 0) throw std::runtime_error("cannot flush " + folder.string());
  close(fd);
}

// Copies the file at `from` to a new file `to`, whole.
inline void copy_whole(const fs::path& from, const fs::path& to) {
  int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
  int out = open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (in < 0 || out < 0) throw std::runtime_error("cannot copy " + from.string());
  struct stat st;
  fstat(in, &st);
  for (off_t left = st.st_size; left > 0;) {
    ssize_t moved = copy_file_range(in, nullptr, out, nullptr, static_cast<size_t>(left), 0);
    if (moved <= 0) throw std::runtime_error("cannot copy " + from.string());
    left -= moved;
  }
  close(in);
  close(out);
}

// The minimal durable program's install of `sources` into folder
// `target`; the files it made, in `*made`.
inline double durable_install(const std::vector<fs::path>& sources, const fs::path& target,
                              std::vector<fs::path>* made) {
  Clock::time_point start = Clock::now();
  made->clear();
  std::vector<fs::path> temporaries;
  for (size_t i = 0; i < sources.size(); ++i) {
    temporaries.push_back(target / (".floor-" + std::to_string(i) + ".tmp"));
    copy_whole(sources[i], temporaries.back());
  }
  syncfs_of(target);
  for (size_t i = 0; i < sources.size(); ++i) {
    made->push_back(target / sources[i].filename());
    if (::rename(temporaries[i].c_str(), made->back().c_str()) != 0) {
      throw std::runtime_error("cannot rename " + temporaries[i].string());
    }
  }
  return seconds_since(start);
}

// The minimal durable program's removal of `files`, all in folder `folder`.
inline double durable_removal(const std::vector<fs::path>& files, const fs::path& folder) {
  Clock::time_point start = Clock::now();
  std::atomic<size_t> next{0};
  std::atomic<bool> failed{false};
  auto take_turns = [&] {
    for (size_t i = next++; i < files.size(); i = next++) {
      if (unlink(files[i].c_str()) != 0) failed = true;
    }
  };
  std::vector<std::thread> threads;
  for (int i = 0; i < 8; ++i) threads.emplace_back(take_turns);
  for (std::thread& thread : threads) thread.join();
  if (failed) throw std::runtime_error("cannot remove a file of " + folder.string());
  syncfs_of(folder);
  return seconds_since(start);
}

// Both, into and out of folder `target` (made when missing).
inline double durable_program(const std::vector<fs::path>& sources, const fs::path& target) {
  fs::create_directories(target);
  std::vector<fs::path> made;
  double in = durable_install(sources, target, &made);
  return in + durable_removal(made, target);
}

// The durable shell commands: `cp SOURCES... TARGET`, `sync -f TARGET`,
// `rm NAMES...` in TARGET, `sync -f TARGET`.
inline double durable_shell(const std::vector<fs::path>& sources, const fs::path& target) {
  fs::create_directories(target);
  std::vector<std::string> cp{"cp"}, rm{"rm"};
  for (const fs::path& source : sources) {
    cp.push_back(source.string());
    rm.push_back(source.filename().string());
  }
  cp.push_back(target.string());
  double taken = run_child(target, cp);
  taken += run_child(target, {"sync", "-f", target.string()});
  taken += run_child(target, rm);
  return taken + run_child(target, {"sync", "-f", target.string()});
}

}  // namespace tarnwick::bench

#endif  // TARNWICK_BENCH_DURABLE_FLOORS_H_

#pragma once
// What the long-list benches share: the process's peak memory, the answer as the API client hands it
// over, conversion against a bare parse of the same bytes, search keystrokes, and the program's start.

#include "platform/http_transport.h"

#include <QApplication>
#include <QByteArray>
#include <QLineEdit>
#include <QPixmap>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <sys/resource.h>

#include <cstdio>
#include <string>

namespace list_bench {

// The process's peak resident memory so far, in MB.
inline double peakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_maxrss) / 1024.0;
}

// The answer's bytes as the API client hands an answer over: its own buffer, with the transport's
// spare capacity after it (so the conversion reads it in place).
inline QByteArray answerOf(const std::string& bytes) {
  QByteArray answer;
  answer.reserve(qsizetype(bytes.size()) + platform::kBodySlack);
  answer.append(bytes.data(), qsizetype(bytes.size()));
  return answer;
}

// An answer written straight into its buffer, given the transport's spare capacity after it: the bench
// then holds one copy of the bytes, as the application does.
inline QByteArray withTransportSlack(QByteArray answer) {
  answer.reserve(answer.size() + platform::kBodySlack);
  return answer;
}

// The application's conversion of the answer alone.
template <class Convert>
void convert(benchmark::State& state, const QByteArray& answer, Convert conversion) {
  for (auto _ : state) benchmark::DoNotOptimize(conversion(answer));
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(answer.size()));
  state.counters["peak_MB"] = peakMegabytes();
}

// nlohmann's bare parse of the same bytes into a tree: the reference for convert (goal: at most twice
// its time). Its tree is far larger than anything the application holds, so it runs last.
template <class Bytes>  // std::string or QByteArray
void parse(benchmark::State& state, const Bytes& bytes) {
  for (auto _ : state)
    benchmark::DoNotOptimize(nlohmann::ordered_json::parse(bytes.data(), bytes.data() + bytes.size()));
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
  state.counters["peak_MB"] = peakMegabytes();
}

// Types "p", "pa", "par", "para" over and over into `field`, painting `screen` after each keystroke.
inline void typeKeystrokes(benchmark::State& state, QLineEdit* field, QWidget* screen) {
  screen->resize(900, 800);
  screen->show();
  const QString queries[] = {QStringLiteral("p"), QStringLiteral("pa"), QStringLiteral("par"), QStringLiteral("para")};
  int next = 0;
  for (auto _ : state) {
    field->setText(queries[next++ % 4]);  // filters and refreshes the list
    benchmark::DoNotOptimize(screen->grab());
  }
  state.counters["peak_MB"] = peakMegabytes();
}

// Builds the answer once (`answer` returns its bytes: a std::string or a QByteArray), says how large it
// is, then runs the benchmarks asked for.
template <class Answer>
int run(int argc, char** argv, Answer answer) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  const double megabytes = double(answer().size()) / 1e6;  // built before the peak is read
  std::printf("Answer: %.1f MB of JSON; peak before the runs: %.1f MB\n", megabytes, peakMegabytes());
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace list_bench

// 1,000 small pages through one kept connection to a loopback proxy: our
// client next to curl (one process, all addresses on one command line)
// against the same server.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "tests/support/scripted_server.h"
#include "web/page_lines.h"

namespace {

constexpr int kPages = 1000;

// Twenty short table rows ending in CRLF, making one small page.
std::string Page() {
  std::string page;
  for (int i = 0; i < 20; ++i)
    page += "<tr><td>line " + std::to_string(i) + " of a page</td></tr>\r\n";
  return page;
}

// A distinct address per page, each requested through the proxy rather than from localhost itself.
std::string Address(int i) { return "http://localhost/wiki/Page_" + std::to_string(i); }

void BM_ClientThousandPages(benchmark::State& state) {
  ScriptedServer proxy;
  proxy.SetDefault(Reply(OkResponse(Page())));
  HttpClient client;
  client.ProxyParams.ProxyPort = proxy.Port();
  std::size_t lines = 0;
  for (auto _ : state) {
    for (int i = 0; i < kPages; ++i) lines += FetchPageLines(client, Address(i)).size();
  }
  benchmark::DoNotOptimize(lines);
  // All pages of all iterations must have shared a single connection to the proxy.
  if (proxy.ConnectionCount() != 1) state.SkipWithError("the connection was not kept");
}
BENCHMARK(BM_ClientThousandPages)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CurlThousandPages(benchmark::State& state) {
  ScriptedServer proxy;
  proxy.SetDefault(Reply(OkResponse(Page())));
  // The empty --noproxy list overrides any no_proxy setting in the environment, so localhost too
  // goes through -x.
  std::string command = "curl -s --noproxy '' -x http://127.0.0.1:" + std::to_string(proxy.Port());
  // All thousand addresses on one command line, so one curl process can reuse its connection.
  for (int i = 0; i < kPages; ++i) command.append(" ").append(Address(i));
  command += " > /dev/null";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError("curl failed");
      return;
    }
  }
  // Every iteration must have delivered all 1,000 requests to the proxy.
  if (proxy.RequestCount() != static_cast<std::size_t>(kPages * state.iterations()))
    state.SkipWithError("requests lost");
}
BENCHMARK(BM_CurlThousandPages)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();

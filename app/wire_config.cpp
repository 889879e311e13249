// The configuration document's runner options: --check-config FILE checks a document and
// exits, --config-url URL makes the configuration reader fetch another document than the
// bundled one (a path without a scheme names a local file).

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/engine/app.h"
#include "remoteconfig/config_check.h"
#include "remoteconfig/config_numbers.h"
#include "remoteconfig/config_summary.h"
#include "remoteconfig/config_url.h"
#include "remoteconfig/vorlix_xml_reader.h"
#include "wiring.h"

namespace {

int CheckConfig(const std::string& file) {
  std::error_code ec;
  std::ifstream in(file, std::ios::binary);
  if (!in || std::filesystem::is_directory(file, ec)) {
    std::printf("%s: cannot read the file\n", file.c_str());
    return 1;
  }
  // Streaming an empty file sets the fail bit, so an empty document is told apart here
  // rather than reported as unreadable.
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) {
    std::printf("%s: cannot read the file\n", file.c_str());
    return 1;
  }
  if (text.str().empty()) {
    std::printf("%s: the file is empty; expected a configuration document\n", file.c_str());
    return 1;
  }
  // The same cap as the download service's, so a document that passes also downloads.
  size_t maxBytes = config::kMaxDocumentBytes;
  int capped = 0;
  if (config::ParseInt32(eng::App::Setting("downloadMaxTextBytes"), capped) && capped > 0)
    maxBytes = static_cast<size_t>(capped);
  auto problems = config::CheckDocument(text.str(), maxBytes);
  bool failed = false;
  for (const auto& p : problems) {
    std::printf("%s:%d: %s%s\n", file.c_str(), p.line, p.warning ? "warning: " : "", p.message.c_str());
    failed = failed || !p.warning;
  }
  if (problems.empty()) std::printf("%s: no problems\n", file.c_str());
  // A document that passes (warnings alone pass) gets one line of what it switches on.
  if (!failed)
    if (std::string summary = config::SummarizeDocument(text.str()); !summary.empty())
      std::printf("%s: %s\n", file.c_str(), summary.c_str());
  std::fflush(stdout);
  // Warnings alone pass: a maker may leave an image slot empty on purpose.
  return failed ? 1 : 0;
}

std::optional<int> UseConfigUrl(const std::string& url) {
  std::string scheme = config::UrlScheme(url);
  if (scheme.empty()) {
    std::error_code ec;
    auto path = std::filesystem::absolute(url, ec);
    if (ec) {
      std::fprintf(stderr, "skyway: --config-url: cannot resolve the path %s\n", url.c_str());
      return 2;
    }
    VorlixXMLReader::OverrideLink(config::FileUrl(path.lexically_normal().string()));
  } else if (scheme == "http" || scheme == "https" || scheme == "file") {
    VorlixXMLReader::OverrideLink(url);
  } else {
    std::fprintf(stderr, "skyway: --config-url needs an http, https or file address, or a path\n");
    return 2;
  }
  return std::nullopt;
}

}  // namespace

app::WireResult app::WireConfig(eng::Engine&, const eng::RunOptions& options) {
  if (!options.checkConfigFile.empty()) return CheckConfig(options.checkConfigFile);
  if (!options.configUrl.empty()) return UseConfigUrl(options.configUrl);
  return std::nullopt;
}

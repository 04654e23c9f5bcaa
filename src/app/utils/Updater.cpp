/*
 * Runs the update as a chain of callbacks. An unprepared Updater::init settles the local files and
 * rebuilds the scene; a prepared one creates an UpdateCheck, which fetches the base address, then
 * the manifest, and either finishes or makes an offer. Accepting the offer starts a per-frame pump
 * that fetches files into the staging folder, and install then turns that folder into the
 * downloaded one. Callbacks hold the check weakly, so a newer check silences the older. A finished
 * update clears the prepared flag, which sends the next init through preparation again.
 */
#include "app/utils/Updater.h"

#include <nlohmann/json.hpp>

#include "app/utils/App.h"
#include "app/utils/Config.h"
#include "engine/core/Log.h"
#include "engine/host/Host.h"
#include "engine/io/FileUtils.h"
#include "engine/net/HttpClient.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"

namespace cardduel {

namespace fs = std::filesystem;

namespace {

constexpr long kHttpOk = 200;
// Code 5's number when the service answered something the updater cannot use: not JSON, no
// base address, an address that is not http(s), a manifest with an unsafe path.
constexpr std::int64_t kUnusableAnswer = -2;
// Code 5's number when the new manifest cannot be staged or the staging folder cannot take its
// final name.
constexpr std::int64_t kInstallFailed = -3;

eng::FileUtils& files() { return eng::FileUtils::get(); }

std::string downloadedFolder() { return files().writablePath() + update_files::kDownloaded + "/"; }

fs::path stagingFile(const std::string& path) {
  return fs::path(files().writablePath()) / update_files::kStaging / path;
}

// A file not found, one that cannot be read and one that does not parse all come back as nothing.
std::optional<UpdateManifest> manifestAt(const std::string& fullPath) {
  if (fullPath.empty()) return std::nullopt;
  auto text = eng::FileUtils::readFile(fullPath);
  return text ? parseManifest(*text) : std::nullopt;
}

FoundFile locate(const std::string& path) {
  const std::string full = files().fullPathForFilename(path);
  if (full.empty()) return {};
  // Only a copy in the downloaded folder is hashed; for a file found in any other place the digest
  // stays empty.
  if (!full.starts_with(downloadedFolder())) return {FoundFile::Where::Elsewhere, {}};
  return {FoundFile::Where::Downloaded, eng::FileUtils::md5OfFile(full)};
}

std::optional<std::string> stagedMd5(const std::string& path) {
  std::error_code ec;
  const fs::path file = stagingFile(path);
  if (!fs::is_regular_file(file, ec)) return std::nullopt;
  return eng::FileUtils::md5OfFile(file);
}

bool writeStaged(const std::string& path, std::string_view bytes) {
  std::error_code ec;
  const fs::path file = stagingFile(path);
  // Listed paths may contain sub-folders. The error code keeps this from throwing, and a folder
  // that could not be made shows up as a failed write.
  fs::create_directories(file.parent_path(), ec);
  return eng::FileUtils::writeFileAtomically(file, bytes);
}

// Saves a still valid file from the downloaded folder, which startDownload deletes, by copying it
// to where install will pick it up. An older staged copy is overwritten.
void keepDownloaded(const std::string& path) {
  std::error_code ec;
  const fs::path target = stagingFile(path);
  fs::create_directories(target.parent_path(), ec);
  fs::copy_file(downloadedFolder() + path, target, fs::copy_options::overwrite_existing, ec);
  if (ec) eng::log("update: could not keep {}: {}", path, ec.message());
}

// Only what the new manifest lists, with its md5, goes into the downloaded folder: a file left
// over from an abandoned update would otherwise shadow the package.
void dropUnlisted(const UpdateManifest& server) {
  const std::string staging = files().writablePath() + update_files::kStaging + "/";
  for (const std::string& path : files().listFiles(update_files::kStaging)) {
    // The manifest has no need to be listed in itself; it must stay, because localManifest reads
    // it after the install.
    if (path == update_files::kManifest) continue;
    auto listed = server.asserts.find(path);
    if (listed != server.asserts.end() && eng::FileUtils::md5OfFile(staging + path) == listed->second.md5) continue;
    std::error_code ec;
    fs::remove(staging + path, ec);
    eng::log("update: left out {}, which the manifest does not list as it is", path);
  }
}

// The updater's requests on the engine's HTTP client.
class HttpUpdateTransport : public UpdateTransport {
 public:
  void get(const std::string& url, double timeoutSeconds, Progress progress, Done done) override {
    eng::HttpRequest request;
    request.url = url;
    request.timeoutSeconds = timeoutSeconds;
    eng::HttpClient::Callbacks callbacks;
    if (progress) callbacks.onProgress = [progress](std::int64_t received, std::int64_t) { progress(received); };
    callbacks.onDone = [done = std::move(done)](const eng::HttpResponse& r) {
      if (done) done({r.completed, r.status, r.body});
    };
    eng::HttpClient::get().send(std::move(request), std::move(callbacks));
  }
};

UpdaterDevice defaultDevice() {
  UpdaterDevice d;
  d.transport = std::make_shared<HttpUpdateTransport>();
  d.online = [] { return eng::host().reachability().internet; };
  d.onWifi = [] { return eng::host().reachability().wifi; };
  d.ios = config().platform == Platform::Ios;
  d.width = processorWidth(eng::host().architecture());
  d.everyFrame = [](std::function<bool()> job) {
    // The hook needs its own id to remove itself, but the id exists only once addFrameHook has
    // returned. The shared cell is filled then and read when the hook runs.
    auto id = std::make_shared<eng::Director::HookId>();
    *id = eng::Director::get().addFrameHook([job = std::move(job), id] {
      if (!job()) eng::Director::get().removeFrameHook(*id);
    });
  };
  d.nextFrame = [](std::function<void()> once) {
    auto id = std::make_shared<eng::Director::HookId>();
    *id = eng::Director::get().addFrameHook([once = std::move(once), id] {
      eng::Director::get().removeFrameHook(*id);
      once();
    });
  };
  d.rebuildScene = [](const std::string& name) { App::get().enterScene(name); };
  return d;
}

bool& preparedFlag() {
  static bool prepared = false;
  return prepared;
}

// The only lasting owner of a running check. Storing a new one destroys the old, whose pending
// replies, pump and start operation then find an expired pointer and do nothing.
std::shared_ptr<UpdateCheck>& currentCheck() {
  static std::shared_ptr<UpdateCheck> check;
  return check;
}

const std::string& engineVersionOf(const UpdateManifest& m, bool ios) { return ios ? m.engineVersionIos : m.engineVersion; }

// Algorithm of the first call: a newly installed package discards what was downloaded for an
// older one; then the archives are mounted and the screen is built again on them.
void prepare(const std::string& sceneName) {
  UpdaterDevice& device = Updater::device();
  const auto package = update_files::packageManifest();
  // Has to come before localManifest, which looks through these paths; packageManifest reads the
  // resource root directly and does not depend on them.
  update_files::setSearchPaths();
  auto local = update_files::localManifest();
  // Either version being ahead in the package is enough, as is having no readable local manifest.
  // With local 1.2 and package 1.3 the downloads go.
  if (package && (!local || isNewerVersion(engineVersionOf(*local, device.ios), engineVersionOf(*package, device.ios)) ||
                  isNewerVersion(local->gameVersion, package->gameVersion))) {
    files().removeDirectory(update_files::kDownloaded);
    // Cached look-ups could still point into the folder just removed.
    files().purgeCachedEntries();
    local = package;
  }
  const UpdateManifest mounted = local.value_or(UpdateManifest{});
  // The manifest and the width are captured by value because this runs after prepare has returned.
  device.nextFrame([mounted, sceneName, width = device.width] {
    update_files::mountPackages(mounted, width);
    Updater::device().rebuildScene(sceneName);
  });
}

}  // namespace

namespace update_files {

void setSearchPaths() {
  const std::string downloaded = downloadedFolder();
  // Each downloaded folder stands before its package counterpart, so an updated file hides the
  // packaged one of the same name.
  std::vector<std::string> paths = {downloaded, ""};
  for (const std::string& sub : ui_path) {
    paths.push_back(downloaded + sub);
    paths.push_back(sub);
  }
  files().setSearchPaths(std::move(paths));
}

std::optional<UpdateManifest> packageManifest() {
  return manifestAt((files().resourceRoot() / kManifest).string());
}

std::optional<UpdateManifest> localManifest() { return manifestAt(files().fullPathForFilename(kManifest)); }

void mountPackages(const UpdateManifest& manifest, const std::string& width) {
  for (const std::string& base : manifest.packages) {
    const std::string name = archiveName(base, width);
    const std::string full = files().fullPathForFilename(name);
    if (full.empty()) continue;
    if (auto listed = manifest.asserts.find(name); listed != manifest.asserts.end()) {
      // The size is compared first, so an archive of the wrong length is turned down without
      // hashing it.
      const bool intact = files().fileSize(full) == listed->second.size &&
                          eng::FileUtils::md5OfFile(full) == listed->second.md5;
      if (!intact) {
        eng::log("update: {} does not match its manifest entry and stays unmounted", name);
        continue;
      }
    }
    if (!files().mountArchive(full)) eng::log("update: {} is no archive", name);
  }
}

}  // namespace update_files

UpdateCheck::UpdateCheck(UpdaterDevice device, std::string headUrl, UpdateCallback callback)
    : device_(std::move(device)), headUrl_(std::move(headUrl)), callback_(std::move(callback)) {}

// The meaning of the two numbers depends on the code: total and received bytes for progress, an
// HTTP status or a negative reason for failures.
void UpdateCheck::report(int code, std::optional<std::int64_t> p1, std::optional<std::int64_t> p2) {
  UpdateReport r{code, p1, p2, {}};
  if (callback_) callback_(r);
}

void UpdateCheck::progress() {
  report(UpdateReport::kProgress, static_cast<std::int64_t>(total_), received_);
}

void UpdateCheck::run() {
  if (!device_.online()) return report(UpdateReport::kNoInternet);
  // Checked before any request goes out; either fault ends the check with code 5 and -2.
  if (!isHttpAddress(headUrl_) || !device_.transport) return report(UpdateReport::kRequestFailed, kUnusableAnswer);
  device_.transport->get(headUrl_, kHeadTimeout, {},
                         [weak = weak_from_this()](const FetchReply& reply) {
                           if (auto self = weak.lock()) self->onHead(reply);
                         });
}

// True means the failure has already been reported and the caller must stop. A completed 404
// reports code 4 with 404, a broken transfer code 5 with the status it carries.
bool UpdateCheck::failedReply(const FetchReply& reply) {
  if (!reply.completed) report(UpdateReport::kRequestFailed, reply.status);
  else if (reply.status != kHttpOk) report(UpdateReport::kHttpStatus, reply.status);
  else return false;
  return true;
}

void UpdateCheck::onHead(const FetchReply& reply) {
  if (failedReply(reply)) return;
  // With exceptions turned off, bad JSON yields a discarded value, which is not an object and so
  // fails the test below.
  const auto json = nlohmann::json::parse(reply.body, nullptr, false);
  const auto data = json.is_object() ? json.find("data") : json.end();
  if (!json.is_object() || data == json.end() || !data->is_string() || !isHttpAddress(data->get<std::string>())) {
    eng::log("update: the service named no usable base address");
    return report(UpdateReport::kRequestFailed, kUnusableAnswer);
  }
  // Trailing slashes are dropped next because the paths are joined with one of their own.
  base_ = data->get<std::string>();
  while (base_.ends_with('/')) base_.pop_back();
  device_.transport->get(base_ + "/" + update_files::kManifest, kManifestTimeout, {},
                         [weak = weak_from_this()](const FetchReply& manifest) {
                           if (auto self = weak.lock()) self->onManifest(manifest);
                         });
}

void UpdateCheck::onManifest(const FetchReply& reply) {
  if (failedReply(reply)) return;
  auto server = parseManifest(reply.body);
  if (!server) {
    eng::log("update: the server's manifest is malformed or names an unsafe path");
    return report(UpdateReport::kRequestFailed, kUnusableAnswer);
  }
  // Without a readable local manifest the comparison runs against an empty one.
  const UpdateManifest local = update_files::localManifest().value_or(UpdateManifest{});
  // Tested before the game version: when the server's engine is ahead the check ends with
  // kNewPackage, and no download is offered even if the game version is ahead too.
  if (isNewerVersion(engineVersionOf(local, device_.ios), engineVersionOf(*server, device_.ios)))
    return report(UpdateReport::kNewPackage);
  if (isNewerVersion(local.gameVersion, server->gameVersion)) return offer(local, *server, reply.body);
  // Nothing to fetch, so the state is left as after an install: unprepared, with the search paths
  // set again.
  Updater::setPrepared(false);
  update_files::setSearchPaths();
  report(UpdateReport::kDone);
}

void UpdateCheck::offer(const UpdateManifest& local, const UpdateManifest& server, const std::string& text) {
  server_ = server;
  // Staged first and as received, since this file becomes the local manifest after the rename. If
  // it cannot be written, no offer is made.
  if (!writeStaged(update_files::kManifest, text)) return report(UpdateReport::kRequestFailed, kInstallFailed);
  // The two look-ups let the comparison take account of copies already downloaded or staged.
  const UpdateDifference diff = manifestDifference(local, server_, {device_.width, locate, stagedMd5});
  // Must happen before the offer can be accepted, because startDownload deletes the source folder.
  for (const std::string& path : diff.keep) keepDownloaded(path);
  for (const DownloadEntry& file : diff.fetch) entries_.push_back({file});
  total_ = diff.totalSize;
  UpdateReport r{device_.onWifi() ? UpdateReport::kOfferWifi : UpdateReport::kOfferCellular,
                 static_cast<std::int64_t>(total_), std::nullopt, [weak = weak_from_this()] {
                   if (auto self = weak.lock()) self->startDownload();
                 }};
  if (callback_) callback_(r);
}

void UpdateCheck::startDownload() {
  // The start operation can be called more than once; a second pump would request files and
  // install alongside the first.
  if (started_) return;
  started_ = true;
  // The files worth keeping were copied to staging by offer, and the name has to be free for the
  // rename in install.
  files().removeDirectory(update_files::kDownloaded);
  progress();
  device_.everyFrame([weak = weak_from_this()] {
    auto self = weak.lock();
    return self && self->step();
  });
}

// One frame's work: install when no entry is left, give up when too many errors have piled up,
// otherwise request at most one more file. An update with nothing to fetch installs on its first
// frame.
bool UpdateCheck::step() {
  if (entries_.empty()) {
    install();
    return false;
  }
  // Giving up waits for a frame with no transfer running, because each finished file takes one
  // error back: after 5 errors, one success leaves 4 and the download goes on.
  if (inFlight_ == 0 && errors_ >= kMaxErrors) {
    report(UpdateReport::kRequestFailed, kGaveUp);
    return false;
  }
  // inFlight_ equals the number of entries marked requested, so a longer list means at least one
  // is still waiting.
  if (inFlight_ < kMaxInFlight && static_cast<int>(entries_.size()) > inFlight_) {
    for (Entry& entry : entries_)
      if (!entry.requested) {
        request(entry);
        break;
      }
  }
  return true;
}

// Callbacks remember the path and search again, because erasing from the vector moves the entries
// and would leave a kept pointer wrong. Null means the file is already done.
UpdateCheck::Entry* UpdateCheck::entryOf(const std::string& path) {
  for (Entry& entry : entries_)
    if (entry.file.path == path) return &entry;
  return nullptr;
}

void UpdateCheck::request(Entry& entry) {
  // Marked and counted before the request is sent, so that even an immediate reply finds the entry
  // in order.
  entry.requested = true;
  entry.received = 0;
  ++inFlight_;
  const std::string path = entry.file.path;
  device_.transport->get(
      base_ + "/" + path, downloadTimeout(entry.file.size),
      [weak = weak_from_this(), path](std::int64_t received) {
        if (auto self = weak.lock()) self->onProgress(path, received);
      },
      [weak = weak_from_this(), path](const FetchReply& reply) {
        if (auto self = weak.lock()) self->onFile(path, reply);
      });
}

void UpdateCheck::onProgress(const std::string& path, std::int64_t received) {
  Entry* entry = entryOf(path);
  if (!entry || !entry->requested) return;
  // The transport reports a running sum for the file, so only the growth is added: going from 300
  // to 500 adds 200.
  received_ += received - entry->received;
  entry->received = received;
  progress();
}

void UpdateCheck::onFile(const std::string& path, const FetchReply& reply) {
  Entry* entry = entryOf(path);
  // Replies count only for an entry still waiting for one; otherwise inFlight_ would be lowered
  // twice.
  if (!entry || !entry->requested) return;
  const bool intact =
      reply.completed && reply.status == kHttpOk && eng::FileUtils::md5OfData(reply.body) == entry->file.md5;
  // A body that cannot be written is treated like a damaged one and fetched again.
  if (!intact || !writeStaged(path, reply.body)) return failed(*entry);
  --inFlight_;
  // Adds what the progress reports had not covered: a body of 1000 bytes last reported at 900 adds
  // 100.
  received_ += static_cast<std::int64_t>(reply.body.size()) - entry->received;
  // From here on the entry pointer is invalid, so everything needed from it has been read above.
  std::erase_if(entries_, [&path](const Entry& e) { return e.file.path == path; });
  if (errors_ > 0) --errors_;
  progress();
}

// Puts the entry back in the queue for a later frame and takes its bytes out of the sum, so the
// reported progress can fall: 5000 with 700 lost becomes 4300.
void UpdateCheck::failed(Entry& entry) {
  --inFlight_;
  ++errors_;
  received_ -= entry.received;
  entry.requested = false;
  entry.received = 0;
  progress();
}

// The order matters: staging is cleaned before it takes the downloaded name, and cached look-ups
// are purged before the archives are found again under their new place.
void UpdateCheck::install() {
  dropUnlisted(server_);
  if (!files().renameDirectory(update_files::kStaging, update_files::kDownloaded))
    return report(UpdateReport::kRequestFailed, kInstallFailed);
  files().purgeCachedEntries();
  update_files::mountPackages(server_, device_.width);
  // Pictures already loaded from the package give way to their downloaded copies.
  eng::TextureCache::get().clear();
  Updater::setPrepared(false);
  update_files::setSearchPaths();
  report(UpdateReport::kDone);
}

void Updater::init(const std::string& sceneName, const std::string& headUrl, UpdateCallback callback) {
  // On this path neither the address nor the callback is used and nothing is reported; it takes a
  // further call to start a check.
  if (!isPrepared()) {
    setPrepared(true);
    return prepare(sceneName);
  }
  // The check gets its own copy of the device, so a later setDevice does not reach a check that
  // already exists.
  auto check = std::make_shared<UpdateCheck>(device(), headUrl, std::move(callback));
  currentCheck() = check;
  // The screen that asked is being built; its answers wait until it runs.
  device().nextFrame([weak = std::weak_ptr<UpdateCheck>(check)] {
    if (auto running = weak.lock()) running->run();
  });
}

UpdaterDevice& Updater::device() {
  // Built on first use, which also happens inside setDevice just before the default is replaced.
  static UpdaterDevice device = defaultDevice();
  return device;
}

void Updater::setDevice(UpdaterDevice d) { device() = std::move(d); }
bool Updater::isPrepared() { return preparedFlag(); }
void Updater::setPrepared(bool on) { preparedFlag() = on; }

}  // namespace cardduel

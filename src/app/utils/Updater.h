// The hot update: brings the downloaded folder "URes" up to the update service's manifest through
// the staging folder "UTmp", mounts the script archives as data, and reports by number to the
// hot-update screen. The first call of a run prepares; every later call checks and downloads.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/utils/UpdaterDifference.h"
#include "app/utils/UpdaterManifest.h"

namespace cardduel {

// What the updater reports. The offers carry the operation that starts the download.
struct UpdateReport {
  enum Code {
    kDone = 1,
    kProgress = 2,
    kNoInternet = 3,
    kHttpStatus = 4,
    kRequestFailed = 5,
    kNewPackage = 6,
    kOfferCellular = 7,
    kOfferWifi = 8,
  };
  int code = kDone;
  std::optional<std::int64_t> param1;
  std::optional<std::int64_t> param2;
  std::function<void()> start;
};
using UpdateCallback = std::function<void(const UpdateReport&)>;

// One GET of the update service, answered on the main thread.
struct FetchReply {
  bool completed = false;  // false: no connection, time-out, cut short
  long status = 0;
  std::string body;
};

class UpdateTransport {
 public:
  using Progress = std::function<void(std::int64_t received)>;
  using Done = std::function<void(const FetchReply&)>;
  virtual ~UpdateTransport() = default;
  virtual void get(const std::string& url, double timeoutSeconds, Progress progress, Done done) = 0;
};

// What the updater needs of the device.
struct UpdaterDevice {
  std::shared_ptr<UpdateTransport> transport;
  std::function<bool()> online;
  std::function<bool()> onWifi;
  bool ios = false;
  std::string width = "64";
  // Runs the download pump every frame until it answers false; tests step it themselves.
  std::function<void(std::function<bool()>)> everyFrame;
  // Runs once on the next frame.
  std::function<void(std::function<void()>)> nextFrame;
  // Builds the scene of that name afresh.
  std::function<void(const std::string&)> rebuildScene;
};

// One check and its download.
class UpdateCheck : public std::enable_shared_from_this<UpdateCheck> {
 public:
  static constexpr double kHeadTimeout = 15;
  static constexpr double kManifestTimeout = 30;
  static constexpr int kMaxInFlight = 5;
  static constexpr int kMaxErrors = 5;
  static constexpr std::int64_t kGaveUp = -1;

  UpdateCheck(UpdaterDevice device, std::string headUrl, UpdateCallback callback);
  void run();
  // One frame of the download; false once it has ended.
  bool step();

 private:
  struct Entry {
    DownloadEntry file;
    bool requested = false;
    std::int64_t received = 0;
  };
  void onHead(const FetchReply& reply);
  void onManifest(const FetchReply& reply);
  void offer(const UpdateManifest& local, const UpdateManifest& server, const std::string& text);
  void startDownload();
  void request(Entry& entry);
  void onProgress(const std::string& path, std::int64_t received);
  void onFile(const std::string& path, const FetchReply& reply);
  void failed(Entry& entry);
  void install();
  Entry* entryOf(const std::string& path);
  void report(int code, std::optional<std::int64_t> p1 = {}, std::optional<std::int64_t> p2 = {});
  void progress();
  bool failedReply(const FetchReply& reply);

  UpdaterDevice device_;
  std::string headUrl_;
  UpdateCallback callback_;
  std::string base_;
  UpdateManifest server_;
  std::vector<Entry> entries_;
  std::uint64_t total_ = 0;
  std::int64_t received_ = 0;
  int inFlight_ = 0;
  int errors_ = 0;
  bool started_ = false;
};

class Updater {
 public:
  // The first call of a run prepares and rebuilds `sceneName`; later calls check and update.
  static void init(const std::string& sceneName, const std::string& headUrl, UpdateCallback callback);

  static void setDevice(UpdaterDevice device);
  static UpdaterDevice& device();
  static bool isPrepared();
  static void setPrepared(bool on);
};

// The folders and the search order of the hot update, on the writable folder.
namespace update_files {
inline constexpr const char* kDownloaded = "URes";
inline constexpr const char* kStaging = "UTmp";
inline constexpr const char* kManifest = "version.json";

// URes, the package, then each resource sub-folder in URes and in the package.
void setSearchPaths();
// The manifest of the package, and the one the search paths find.
std::optional<UpdateManifest> packageManifest();
std::optional<UpdateManifest> localManifest();
// Mounts the archives of the packages found through the search paths; an archive the manifest
// lists is mounted only when its size and md5 match.
void mountPackages(const UpdateManifest& manifest, const std::string& width);
}  // namespace update_files

}  // namespace cardduel

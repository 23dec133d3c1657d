/*
 * Walks one drive with a queue of folder paths. Folders are taken from the front while their
 * subfolders join at the back, which produces the level order. The caller's callbacks receive the
 * files, report progress and can end the walk early; that result passes from files through run to
 * walkdrive. All walking state belongs to one Walk object, made anew for each call.
 */
#include "drivewalk.h"

#include "platform/fs/fs.h"

#include <deque>
#include <functional>
#include <optional>
#include <unordered_set>

namespace cantivo {

namespace {

// Ids are looked up only after their device has matched the root's, so within one walk the inode
// alone tells hashes apart.
struct FolderIdHash {
    size_t operator()(const fs::FolderId& id) const {
        return std::hash<unsigned long long>()(id.inode) * 31 +
               std::hash<unsigned long long>()(id.device);
    }
};

class Walk {
public:
    explicit Walk(const WalkSteps& steps) : steps_(steps) {}

    WalkEnd run(const QString& root) {
        fs::FolderId rootId;
        // A root that cannot be identified or read gives Finished with no files, just like an
        // empty drive.
        if (!fs::identifyFolder(root, rootId).ok)
            return WalkEnd::Finished;
        device_ = rootId.device;
        seen_.insert(rootId);
        fs::FolderListing listing;
        if (!fs::readFolder(root, listing).ok)
            return WalkEnd::Finished;
        const QString rootFolder = withSlash(root);
        if (const auto end = files(listing, rootFolder))
            return *end;
        for (qsizetype i = 0; i < listing.folders.size(); ++i) {
            if (steps_.cancelled())
                return WalkEnd::Cancelled;
            count();
            queue(rootFolder, listing.folders[i], listing.folderIds[static_cast<size_t>(i)]);
        }
        while (!queue_.empty()) {
            if (steps_.cancelled())
                return WalkEnd::Cancelled;
            // A folder directly below the root counts twice, when queued and when walked. With 60
            // root files and 30 empty folders the count stands at 90 after the root, and progress
            // comes at the tenth folder.
            count();
            const QString folder = withSlash(queue_.front());
            queue_.pop_front();
            // A folder that cannot be read is skipped.
            if (!fs::readFolder(folder, listing).ok)
                continue;
            for (qsizetype i = 0; i < listing.folders.size(); ++i)
                queue(folder, listing.folders[i], listing.folderIds[static_cast<size_t>(i)]);
            if (const auto end = files(listing, folder))
                return *end;
        }
        return WalkEnd::Finished;
    }

private:
    static QString withSlash(const QString& folder) {
        return folder.endsWith(u'/') ? folder : folder + u'/';
    }

    // An empty result means the walk goes on.
    std::optional<WalkEnd> files(const fs::FolderListing& listing, const QString& folder) {
        for (const QString& name : listing.files) {
            if (steps_.cancelled())
                return WalkEnd::Cancelled;
            // Progress may run here, before the file is handed over, so a cancel made during it
            // takes effect only after this file.
            count();
            if (!steps_.file(name, folder))
                return WalkEnd::Full;
        }
        return std::nullopt;
    }

    void queue(const QString& parent, const QString& name, const fs::FolderId& id) {
        // Another file system is another drive; a folder met again is not walked again.
        if (id.device != device_ || seen_.contains(id))
            return;
        // Marking a folder when it is queued, not when it is walked, keeps it from entering the
        // queue twice.
        seen_.insert(id);
        queue_.push_back(parent + name);
    }

    void count() {
        if (++counted_ == 100) {
            counted_ = 0;
            steps_.progress();
        }
    }

    // Only a reference is kept, so the steps must outlive the walk.
    const WalkSteps& steps_;
    unsigned long long device_ = 0;
    std::unordered_set<fs::FolderId, FolderIdHash> seen_;
    std::deque<QString> queue_;
    int counted_ = 0;
};

} // namespace

WalkEnd walkdrive(const QString& root, const WalkSteps& steps) {
    return Walk(steps).run(root);
}

} // namespace cantivo

#pragma once
// Reads each JSON file once and keeps its parsed document, keyed by the file
// name exactly as given. A file that is missing or does not parse is logged
// and never cached: open() returns null and the next open() tries again.
#include <map>
#include <memory>
#include <string>

#include <rapidjson/document.h>

#include "Core/Singleton.h"

class JsonReader : public qiv::Singleton<JsonReader, qiv::SingletonBase> {
public:
    JsonReader() = default;
    ~JsonReader() override;

    // The cached document, or the file read and parsed now; null on failure.
    rapidjson::Document* open(const std::string& fileName);
    // Destroys the named document; false when it was not cached.
    bool purge(const std::string& fileName);
    void purgeAll();

    bool isCached(const std::string& fileName) const { return m_mapDocuments.count(fileName) != 0; }
    // How many times a file has been read from disk (for checking the cache).
    int getFileReadCount() const { return m_nFileReads; }

private:
    // Each document has its own pool (64 KiB chunks) that dies with it.
    struct CachedDocument {
        static constexpr size_t kChunkSize = 65536;
        static constexpr size_t kStackCapacity = 1024;
        rapidjson::MemoryPoolAllocator<> pool{kChunkSize};
        rapidjson::Document document{&pool, kStackCapacity};
    };

    std::map<std::string, std::unique_ptr<CachedDocument>> m_mapDocuments;
    int m_nFileReads = 0;
};

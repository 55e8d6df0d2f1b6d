/*
 * Loads JSON files on demand and owns the parsed documents, so a pointer from open() stays valid
 * until that name is purged, purgeAll() runs or the reader is destroyed.
 */
#include "Entity/JsonReader.h"

#include <rapidjson/error/en.h>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"

JsonReader::~JsonReader() { purgeAll(); }

rapidjson::Document* JsonReader::open(const std::string& fileName) {
    auto found = m_mapDocuments.find(fileName);
    if (found != m_mapDocuments.end()) return &found->second->document;

    // Counted before the outcome is known, so failed attempts count too, while cache hits do not.
    ++m_nFileReads;
    const std::string text = eng::FileUtils::getInstance()->getStringFromFile(fileName);
    auto cached = std::make_unique<CachedDocument>();
    // This form of Parse() copies strings into the document's pool, so text may go out of scope
    // afterwards.
    cached->document.Parse(text.c_str());
    if (cached->document.HasParseError()) {
        eng::logError("JsonReader: \"%s\" is not valid JSON (%s at offset %zu); its table stays empty",
                      fileName.c_str(), rapidjson::GetParseError_En(cached->document.GetParseError()),
                      cached->document.GetErrorOffset());
        return nullptr;
    }
    // Taken before the move empties cached; the document itself stays at the same address.
    rapidjson::Document* document = &cached->document;
    m_mapDocuments[fileName] = std::move(cached);
    return document;
}

bool JsonReader::purge(const std::string& fileName) { return m_mapDocuments.erase(fileName) != 0; }

void JsonReader::purgeAll() { m_mapDocuments.clear(); }

#pragma once
// One animation of "Config/Ani.json": the armature data file to register,
// the armature to create from it and the movement to play.
#include <string>

#include <rapidjson/document.h>

class Ani {
public:
    Ani(const rapidjson::Value& element, const std::string& record);
    virtual ~Ani() = default;

    int getID() const { return m_nID; }
    const std::string& getFilePath() const { return m_strFilePath; }
    const std::string& getFileName() const { return m_strFileName; }
    const std::string& getAniName() const { return m_strAniName; }

private:
    int m_nID;
    std::string m_strFilePath;
    std::string m_strFileName;
    std::string m_strAniName;
};

#pragma once
// Base of the record stores: typed values kept as text in string entries of the preference
// store, numbers in the device's number format, lists and dictionaries as Base64 of the .NET
// binary formatter's records. Writes reach the disk on Synchronism (or at a normal quit).
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/Base64.h"
#include "engine/prefs/NrbfCollections.h"
#include "engine/prefs/NrbfReader.h"
#include "engine/prefs/Prefs.h"
#include "src/core/SingletonComponent.h"
#include "src/data/DataFormatError.h"

template <class T>
class DataManager : public SingletonComponent<T> {
public:
    /// The first record component of a type lives for the whole run; a later one removes itself.
    void Awake() override {
        if (SingletonComponent<T>::Instance() != static_cast<T*>(this)) {
            engine::Runtime::Current().Destroy(this);
            return;
        }
        engine::Runtime::Current().DontDestroyOnLoad(this->gameObject());
    }

    /// Writes every pending preference entry to disk now.
    void Synchronism() { engine::Prefs::Flush(); }

protected:
    void Save(const std::string& key, std::int32_t value) {
        engine::Prefs::SetString(EncryptKey(key), EncryptValue(engine::NumberFormat::Current().FormatInt(value)));
    }
    void Save(const std::string& key, float value) {
        engine::Prefs::SetString(EncryptKey(key), EncryptValue(engine::NumberFormat::Current().FormatFloat(value)));
    }
    void Save(const std::string& key, const std::string& value) {
        engine::Prefs::SetString(EncryptKey(key), EncryptValue(value));
    }
    // Without this a string literal would pick the boolean overload.
    void Save(const std::string& key, const char* value) { Save(key, std::string(value)); }
    void Save(const std::string& key, bool value) {
        engine::Prefs::SetString(EncryptKey(key), value ? EncryptValue(key) : std::string());
    }
    template <class E>
    void SaveList(const std::string& key, const std::vector<E>& value) {
        engine::Prefs::SetString(EncryptKey(key), EncryptValue(Serialize(value)));
    }
    template <class K, class V>
    void SaveDict(const std::string& key, const std::map<K, V>& value) {
        engine::Prefs::SetString(EncryptKey(key), EncryptValue(Serialize(value)));
    }

    std::int32_t Load(const std::string& key, std::int32_t defaultValue) {
        const std::string s = LoadAndDecryptValue(key);
        if (s.empty()) return defaultValue;
        const auto value = engine::NumberFormat::Current().ParseInt32(s);
        if (!value) throw DataFormatError("stored text \"" + s + "\" under " + key + " is not an integer");
        return *value;
    }
    float Load(const std::string& key, float defaultValue) {
        const std::string s = LoadAndDecryptValue(key);
        if (s.empty()) return defaultValue;
        const auto value = engine::NumberFormat::Current().ParseFloat(s);
        if (!value) throw DataFormatError("stored text \"" + s + "\" under " + key + " is not a number");
        return *value;
    }
    std::string Load(const std::string& key, const std::string& defaultValue) {
        const std::string s = LoadAndDecryptValue(key);
        return s.empty() ? defaultValue : s;
    }
    std::string Load(const std::string& key, const char* defaultValue) { return Load(key, std::string(defaultValue)); }
    bool Load(const std::string& key, bool defaultValue) {
        if (!engine::Prefs::HasKey(EncryptKey(key))) return defaultValue;
        return !LoadAndDecryptValue(key).empty();
    }
    template <class E>
    std::vector<E> LoadList(const std::string& key) {
        if (!engine::Prefs::HasKey(EncryptKey(key))) return {};
        return Deserialize<std::vector<E>>(LoadAndDecryptValue(key));
    }
    template <class K, class V>
    std::map<K, V> LoadDict(const std::string& key) {
        if (!engine::Prefs::HasKey(EncryptKey(key))) return {};
        return Deserialize<std::map<K, V>>(LoadAndDecryptValue(key));
    }

    /// Base64 of the whole buffer the records were written into, zero padding included.
    template <class C>
    static std::string Serialize(const C& value) {
        return engine::Base64::Encode(engine::NrbfCollections::Write(value).WholeBuffer());
    }
    template <class C>
    static C Deserialize(const std::string& text) {
        const auto bytes = engine::Base64::Decode(text);
        if (!bytes) throw DataFormatError("stored text is not Base64");
        try {
            return engine::NrbfCollections::Read<C>(engine::NrbfReader::Read(*bytes));
        } catch (const engine::NrbfError& e) {
            throw DataFormatError(e.what());
        }
    }

private:
    // Keys and values pass through these on every access; they leave them as they are.
    static std::string EncryptKey(const std::string& key) { return key; }
    static std::string EncryptValue(const std::string& value) { return value; }
    static std::string DecryptValue(const std::string& value) { return value; }

    std::string LoadAndDecryptValue(const std::string& key) {
        const std::string s = engine::Prefs::GetString(EncryptKey(key), "");
        return s.empty() ? s : DecryptValue(s);
    }
};

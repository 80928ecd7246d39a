/*
 * Reads the game's settings from a tagged text file into an SGameConfig and writes such a record
 * back as text. For reading, ReadConfigFile checks the path, registers the section callbacks and
 * starts the parser; the callbacks receive the record as their user pointer and fill it in place.
 * For writing, WriteConfigFile seals the password, has ConfigFileText build the whole text in
 * memory through the section writers, and only then begins the replacing write. The volume and
 * editor view key tables serve both directions.
 */
#include "Vandek/ConfigFile.h"

#include "Vandek/StoredPassword.h"

#include "File/FsFile.h"
#include "File/FsMountTable.h"
#include "File/FsReplacingWriter.h"
#include "File/PlainPath.h"
#include "Toolbox/Log.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
const Corvath::LogSource kLog{0x102, "Source/Vandek/ConfigFile"};

// Ties a volume group to its two key names. WriteSound and CfgReadSound both loop over the table
// of these, so a key changed there changes for reading and writing alike.
struct SVolumeKeys
{
    // Used as the index into m_Volumes, so the order of the table affects only the file, not where
    // a setting is stored.
    VolumeGroup group;
    const char* volume;
    const char* mute;
};

// In the order the file lists them.
constexpr std::array<SVolumeKeys, VOLUME_GROUP_COUNT> kVolumeKeys = {{
    {VOLUME_MASTER, "volume.master", "volume.mute.master"},
    {VOLUME_MUSIC, "volume.music", "volume.mute.music"},
    {VOLUME_SFX, "volume.sfx", "volume.mute.sfx"},
    {VOLUME_DIALOG, "volume.dialog", "volume.mute.dialog"},
    {VOLUME_VOICE, "volume.voice", "volume.mute.voice"},
}};

// The position of a key is its index in m_EditorView: "view.objects.enable" is value 2. Reordering
// the keys would attach stored values to other views. The array takes its size from the record, so
// a list that is too short would leave null keys at its end.
constexpr std::array<const char*, SGameConfig::kEditorViewValues> kEditorViewKeys = {
    "view.tiles.enable",    "view.tiles.disable",    "view.objects.enable",  "view.objects.disable",
    "view.camera.enable",   "view.camera.disable",   "view.regions.enable",  "view.regions.disable",
    "view.startloc.enable", "view.startloc.disable", "view.segments.enable", "view.segments.disable",
};

// The cast is unchecked, so a section reader must be registered with a pointer to an SGameConfig
// and nothing else, as RegisterConfigSections does.
SGameConfig& Config(void* user)
{
    return *static_cast<SGameConfig*>(user);
}

// A number other than 0 counts as true, so 2 and -1 do as well as 1.
bool GetFlag(const Corvath::CTagFile& reader, std::string_view key)
{
    return reader.GetInt(key) != 0;
}

// Looks for the key first, so that a file without it leaves the flag at the value already in the
// record instead of overwriting it.
void GetFlagIfPresent(const Corvath::CTagFile& reader, std::string_view key, bool& flag)
{
    if (reader.FindKey(key) != nullptr)
    {
        flag = GetFlag(reader, key);
    }
}

// A port outside 1 to 65535 keeps the one there is.
void ReadPortIfPresent(const Corvath::CTagFile& reader, std::string_view key, uint16_t& port)
{
    if (reader.FindKey(key) == nullptr)
    {
        return;
    }
    // The range is tested on the 32-bit value, before narrowing. Cast straight to uint16_t, 70000
    // would wrap to 4464 and pass for a real port.
    const int32_t value = reader.GetInt(key);
    if (value >= 1 && value <= 65535)
    {
        port = static_cast<uint16_t>(value);
    }
}

// "WxHxD" with an optional "@R": both "x" must be there, else the mode stays as it is.
void ReadResolution(std::string_view value, SGameConfig& config)
{
    const size_t firstX = value.find('x');
    // When the first "x" is missing, npos is passed on without a second search, so the one test
    // below covers both cases before a field of the record is touched.
    const size_t secondX = firstX == std::string_view::npos ? firstX : value.find('x', firstX + 1);
    if (secondX == std::string_view::npos)
    {
        return;
    }
    // strtoul needs a terminated string, which a string_view does not promise, hence the copy.
    // Each number ends at the first character that is no digit: "1920x1080x32@60Hz" has its "x" at
    // 4 and 9 and its "@" at 12, and gives 1920, 1080, 32 and 60.
    const std::string text(value);
    const auto number = [&text](size_t offset)
    { return static_cast<uint32_t>(std::strtoul(text.c_str() + offset, nullptr, 10)); };
    config.m_Width = number(0);
    config.m_Height = number(firstX + 1);
    config.m_ColorDepth = number(secondX + 1);
    const size_t at = value.find('@', secondX + 1);
    // Without an "@" the refresh rate keeps the record's value, while the size and depth have
    // already been replaced.
    if (at != std::string_view::npos)
    {
        config.m_RefreshRate = number(at + 1);
    }
}

// A volume is a percentage: what lies outside 0 to 100 is cut to it, and what is no number is the default.
float ReadVolume(float percent)
{
    // NaN must be caught first: its comparisons are all false, so clamp would hand it back
    // unchanged. Otherwise 130 becomes 100 and -5 becomes 0.
    return std::isnan(percent) ? SVolumeSetting{}.m_Volume : std::clamp(percent, 0.0f, 100.0f);
}

// A missing file is the first start and says nothing; anything else that keeps the settings from being
// read is logged, and a pipe or a device is never opened.
bool IsReadablePlainFile(const char* path)
{
    struct stat info
    {
    };
    const std::string disk = Corvath::ResolvePlainPath(path);
    // stat examines the path without opening it; opening a pipe that has no writer could block the
    // start of the game.
    if (stat(disk.c_str(), &info) != 0)
    {
        if (errno != ENOENT)
        {
            Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                               "Cannot read the configuration file '%s': %s; the defaults are used", path,
                               std::strerror(errno));
        }
        return false;
    }
    if (!S_ISREG(info.st_mode))
    {
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                           "The configuration file '%s' is %s, not a file; the defaults are used", path,
                           S_ISDIR(info.st_mode) ? "a folder" : "a pipe or a device");
        return false;
    }
    return true;
}

// Collects the file's text in memory. Line adds tabs and a CR LF around a formatted text, while
// Append and Raw add no line end, so that one line can be put together from several calls.
class CConfigText
{
public:
    // The format attribute lets the compiler check the arguments. Its positions count the hidden
    // this pointer as 1, so format is 3 here and 2 in Append.
    void Line(int tabs, const char* format, ...) __attribute__((format(printf, 3, 4)))
    {
        m_Text.append(static_cast<size_t>(tabs), '\t');
        va_list arguments;
        va_start(arguments, format);
        AppendV(format, arguments);
        va_end(arguments);
        m_Text += "\r\n";
    }
    void Append(const char* format, ...) __attribute__((format(printf, 2, 3)))
    {
        va_list arguments;
        va_start(arguments, format);
        AppendV(format, arguments);
        va_end(arguments);
    }
    void Raw(std::string_view text) { m_Text += text; }
    // A section's end tag and the empty line after it.
    void EndSection(const char* name)
    {
        Line(1, "</%s>", name);
        m_Text += "\r\n";
    }
    // Moves the text out, so this is the last call on the object.
    std::string Take() { return std::move(m_Text); }

private:
    void AppendV(const char* format, va_list arguments)
    {
        // The first vsnprintf only measures, and it uses up the va_list it is given. It therefore
        // works on a copy, which leaves the original for the call that writes.
        va_list copy;
        va_copy(copy, arguments);
        const int length = std::vsnprintf(nullptr, 0, format, copy);
        va_end(copy);
        if (length > 0)
        {
            const size_t start = m_Text.size();
            // One extra byte makes room for the terminator that vsnprintf writes, and the second
            // resize drops it again. Adding 5 characters to a text of 10 grows it to 16 and then
            // cuts it to 15. A length of 0 or an error adds nothing.
            m_Text.resize(start + static_cast<size_t>(length) + 1);
            std::vsnprintf(m_Text.data() + start, static_cast<size_t>(length) + 1, format, arguments);
            m_Text.resize(start + static_cast<size_t>(length));
        }
    }

    std::string m_Text;
};

void WriteHost(CConfigText& text, const SGameConfig& config, std::string_view storedPassword)
{
    text.Line(1, "<host>");
    text.Line(2, "name = %s", config.m_Name.c_str());
    // The precision bounds the read to the view's length, because a string_view need not end in a
    // null character. The caller passes the sealed form; the password in the record is not used
    // here.
    text.Line(2, "password = %.*s", static_cast<int>(storedPassword.size()), storedPassword.data());
    text.Line(2, "difficulty = %d", config.m_Difficulty);
    text.Line(2, "players = %d", config.m_Players);
    text.Line(2, "computers = %d", config.m_Computers);
    text.Line(2, "networked = %d", config.m_Networked);
    // The default port is left out of the file. CfgReadHost reads the port only if its key is
    // present, so the record's own value then stands.
    if (config.m_HostPort != SGameConfig::kDefaultHostPort)
    {
        text.Line(2, "port = %d", static_cast<int>(config.m_HostPort));
    }
    text.EndSection("host");
}

void WriteVideo(CConfigText& text, const SGameConfig& config)
{
    text.Line(1, "<video>");
    text.Line(2, "adapter = %d", config.m_Adapter);
    // This is the form ReadResolution takes apart; both "x" are required there, and the "Hz" is
    // passed over because number parsing stops at it.
    text.Line(2, "resolution = %dx%dx%d@%dHz", config.m_Width, config.m_Height, config.m_ColorDepth,
              config.m_RefreshRate);
    text.Line(2, "quality = %d", config.m_Quality);
    text.Line(2, "fullscreen = %d", config.m_Fullscreen);
    text.Line(2, "fps.display = %d", config.m_FpsDisplay);
    text.Line(2, "online.cursors = %d", config.m_OnlineCursors);
    text.Line(2, "online.gravity = %d", config.m_OnlineGravity);
    text.Line(2, "draw.enemy.damage = %d", config.m_DrawEnemyDamage);
    text.Line(2, "draw.enemy.healing = %d", config.m_DrawEnemyHealing);
    text.Line(2, "draw.player.damage = %d", config.m_DrawPlayerDamage);
    text.Line(2, "draw.player.healing = %d", config.m_DrawPlayerHealing);
    text.Line(2, "draw.money.pickups = %d", config.m_DrawMoneyPickups);
    text.Line(2, "draw.item.pickups = %d", config.m_DrawItemPickups);
    text.EndSection("video");
}

void WriteSound(CConfigText& text, const SGameConfig& config)
{
    text.Line(1, "<sound>");
    for (const SVolumeKeys& keys : kVolumeKeys)
    {
        const SVolumeSetting& setting = config.m_Volumes[keys.group];
        // The volume is rounded to a whole percentage, so 49.6 is written as "50%".
        text.Line(2, "%s = %.0f%%", keys.volume, static_cast<double>(setting.m_Volume));
        text.Line(2, "%s = %d", keys.mute, setting.m_Muted);
    }
    text.Line(2, "talk.device = %d", config.m_TalkDevice);
    text.Line(2, "talk.key = %d", config.m_TalkKey);
    text.EndSection("sound");
}

void WriteNetwork(CConfigText& text, const SGameConfig& config)
{
    text.Line(1, "<network>");
    text.Line(2, "computer.name = %s", config.m_ComputerName.c_str());
    text.Line(2, "previous.join = %s", config.m_PreviousJoin.c_str());
    text.Line(2, "report.crash = %d", config.m_ReportCrash);
    text.Line(2, "ban.list = %s", config.m_BanList.c_str());
    text.EndSection("network");
}

// Each map line ends in LF alone before the controller's end tag.
void WriteInput(CConfigText& text, const SGameConfig& config)
{
    text.Line(1, "<input>");
    for (int controller = 0; controller < SGameConfig::kControllers; ++controller)
    {
        // The array counts controllers from 0 and the file from 1. CfgReadController takes the 1
        // off again, so the two must change together.
        const SControllerMap& map = config.m_Controllers[static_cast<size_t>(controller)];
        text.Line(2, "<controller>");
        text.Line(3, "id = %d", controller + 1);
        text.Raw("\t\t\tmap = ");
        for (size_t value = 0; value < map.m_Values.size(); value += 2)
        {
            // Values go out in pairs of device and code, and only the first pair has no comma
            // before it. The default up bindings, keyboard 200 and 17, begin the map as
            // "0,200,0,17".
            text.Append(value == 0 ? "%d,%d" : ",%d,%d", map.m_Values[value], map.m_Values[value + 1]);
        }
        text.Raw("\n");
        text.Line(2, "</controller>");
    }
    text.EndSection("input");
}

void WriteEditor(CConfigText& text, const SGameConfig& config)
{
    text.Line(1, "<editor>");
    text.Line(2, "navigation.scroll.speed = %.0f", static_cast<double>(config.m_ScrollSpeed));
    text.Line(2, "navigation.maximum.zoom = %.0f", static_cast<double>(config.m_MaximumZoom));
    text.Line(2, "navigation.minimum.zoom = %.0f", static_cast<double>(config.m_MinimumZoom));
    for (size_t view = 0; view < kEditorViewKeys.size(); ++view)
    {
        text.Line(2, "%s = %d", kEditorViewKeys[view], config.m_EditorView[view]);
    }
    text.Line(2, "placement.grid = %d", config.m_PlacementGrid);
    text.Line(2, "placement.snap = %d", config.m_PlacementSnap);
    text.Line(2, "backup.enable = %d", config.m_BackupEnable);
    text.Line(2, "backup.save = %s", config.m_BackupSave.c_str());
    text.Line(2, "control.right = %d", config.m_ControlRight);
    // Written with Line and not EndSection, so no empty line comes between this last section and
    // the root's end tag.
    text.Line(1, "</editor>");
}
} // namespace

// The root tag holds no settings of its own. It has a callback that tells the parser to go on to
// the sections inside.
int32_t CfgReadRoot(std::string_view, Corvath::CTagFile&, void*)
{
    return Corvath::TAG_CONTINUE;
}

int32_t CfgReadHost(std::string_view, Corvath::CTagFile& reader, void* user)
{
    SGameConfig& config = Config(user);
    reader.GetString("name", config.m_Name);
    std::string stored;
    // Only a stored password is opened, so a file without the key leaves the record's password
    // alone. The key file name is the one WriteConfigFile seals with; the two must stay the same.
    if (reader.GetString("password", stored))
    {
        config.m_Password = CStoredPassword(kPasswordKeyFileName).Open(stored);
    }
    config.m_Difficulty = reader.GetInt("difficulty");
    config.m_Players = reader.GetInt("players");
    config.m_Computers = reader.GetInt("computers");
    config.m_Networked = GetFlag(reader, "networked");
    ReadPortIfPresent(reader, "port", config.m_HostPort);
    return Corvath::TAG_CONTINUE;
}

int32_t CfgReadVideo(std::string_view, Corvath::CTagFile& reader, void* user)
{
    SGameConfig& config = Config(user);
    config.m_Adapter = reader.GetInt("adapter");
    config.m_Fullscreen = GetFlag(reader, "fullscreen");
    config.m_FpsDisplay = GetFlag(reader, "fps.display");
    // From here on, an absent key keeps the value the record came with. The three settings above
    // are assigned whatever the reader returns.
    GetFlagIfPresent(reader, "online.cursors", config.m_OnlineCursors);
    GetFlagIfPresent(reader, "online.gravity", config.m_OnlineGravity);
    GetFlagIfPresent(reader, "draw.enemy.damage", config.m_DrawEnemyDamage);
    GetFlagIfPresent(reader, "draw.enemy.healing", config.m_DrawEnemyHealing);
    GetFlagIfPresent(reader, "draw.player.damage", config.m_DrawPlayerDamage);
    GetFlagIfPresent(reader, "draw.player.healing", config.m_DrawPlayerHealing);
    GetFlagIfPresent(reader, "draw.money.pickups", config.m_DrawMoneyPickups);
    GetFlagIfPresent(reader, "draw.item.pickups", config.m_DrawItemPickups);
    std::string resolution;
    if (reader.GetString("resolution", resolution))
    {
        ReadResolution(resolution, config);
    }
    return Corvath::TAG_CONTINUE;
}

int32_t CfgReadSound(std::string_view, Corvath::CTagFile& reader, void* user)
{
    SGameConfig& config = Config(user);
    for (const SVolumeKeys& keys : kVolumeKeys)
    {
        SVolumeSetting& setting = config.m_Volumes[keys.group];
        // The percentage goes through ReadVolume, so the record receives a number from 0 to 100
        // whatever number the file gives.
        setting.m_Volume = ReadVolume(reader.GetFloat(keys.volume));
        setting.m_Muted = GetFlag(reader, keys.mute);
    }
    config.m_TalkDevice = reader.GetInt("talk.device");
    config.m_TalkKey = reader.GetInt("talk.key");
    return Corvath::TAG_CONTINUE;
}

int32_t CfgReadNetwork(std::string_view, Corvath::CTagFile& reader, void* user)
{
    SGameConfig& config = Config(user);
    reader.GetString("computer.name", config.m_ComputerName);
    reader.GetString("previous.join", config.m_PreviousJoin);
    reader.GetString("ban.list", config.m_BanList);
    config.m_ReportCrash = reader.GetInt("report.crash");
    return Corvath::TAG_CONTINUE;
}

// Like the root, this section only encloses others; the maps are read by CfgReadController, once
// for each controller tag.
int32_t CfgReadInput(std::string_view, Corvath::CTagFile&, void*)
{
    return Corvath::TAG_CONTINUE;
}

int32_t CfgReadController(std::string_view, Corvath::CTagFile& reader, void* user)
{
    const int32_t id = reader.GetInt("id");
    // The check keeps the index inside m_Controllers: id 1 fills element 0, and an id of 0 or
    // above kControllers is ignored without stopping the parse.
    if (id >= 1 && id <= SGameConfig::kControllers)
    {
        reader.GetIntList("map", Config(user).m_Controllers[static_cast<size_t>(id - 1)].m_Values);
    }
    return Corvath::TAG_CONTINUE;
}

int32_t CfgReadEditor(std::string_view, Corvath::CTagFile& reader, void* user)
{
    SGameConfig& config = Config(user);
    config.m_ScrollSpeed = reader.GetFloat("navigation.scroll.speed");
    config.m_MaximumZoom = reader.GetFloat("navigation.maximum.zoom");
    config.m_MinimumZoom = reader.GetFloat("navigation.minimum.zoom");
    for (size_t view = 0; view < kEditorViewKeys.size(); ++view)
    {
        config.m_EditorView[view] = reader.GetInt(kEditorViewKeys[view]);
    }
    config.m_PlacementGrid = reader.GetInt("placement.grid");
    config.m_PlacementSnap = reader.GetInt("placement.snap");
    config.m_BackupEnable = GetFlag(reader, "backup.enable");
    reader.GetString("backup.save", config.m_BackupSave);
    config.m_ControlRight = GetFlag(reader, "control.right");
    return Corvath::TAG_CONTINUE;
}

// The first argument of AddTag is the parent: 0 for the root tag, and otherwise the number an
// earlier AddTag returned. Parents must therefore be added before their children, as input is
// before controller. The reader is given the record's address, so the record must outlive the
// parse.
void RegisterConfigSections(Corvath::CTagFile& reader, SGameConfig& config)
{
    const int32_t root = reader.AddTag(0, "quarntessel", CfgReadRoot, &config);
    reader.AddTag(root, "host", CfgReadHost, &config);
    reader.AddTag(root, "video", CfgReadVideo, &config);
    reader.AddTag(root, "sound", CfgReadSound, &config);
    reader.AddTag(root, "network", CfgReadNetwork, &config);
    const int32_t input = reader.AddTag(root, "input", CfgReadInput, &config);
    reader.AddTag(input, "controller", CfgReadController, &config);
    reader.AddTag(root, "editor", CfgReadEditor, &config);
}

bool ReadConfigFile(SGameConfig& config, const char* path)
{
    if (!IsReadablePlainFile(path))
    {
        return false;
    }
    Corvath::CTagFile reader;
    RegisterConfigSections(reader, config);
    // The callbacks write straight into the record and nothing is rolled back. After a failed
    // parse, the sections already read keep their new values although the result is false.
    if (!reader.ParseFile(path))
    {
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                           "The configuration file '%s' cannot be read whole; what it did not give keeps its "
                           "default",
                           path);
        return false;
    }
    return true;
}

std::string ConfigFileText(const SGameConfig& config, std::string_view storedPassword)
{
    CConfigText text;
    text.Line(0, "<quarntessel>");
    WriteHost(text, config, storedPassword);
    WriteVideo(text, config);
    WriteSound(text, config);
    WriteNetwork(text, config);
    WriteInput(text, config);
    WriteEditor(text, config);
    // Raw adds no line end, so the file ends directly after the closing tag.
    text.Raw("</quarntessel>");
    return text.Take();
}

bool WriteConfigFile(const SGameConfig& config)
{
    // The text is complete before the writer begins, so building it cannot leave a half-written
    // replacement behind.
    const std::string text =
        ConfigFileText(config, CStoredPassword(kPasswordKeyFileName).Seal(config.m_Password));
    Corvath::FsReplacingWriter writer(Corvath::FsMountTable::Global(), kConfigFileName);
    Corvath::FsFile* const file = writer.Begin();
    if (file == nullptr)
    {
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                           "Cannot write the configuration file '%s'", kConfigFileName);
        return false;
    }
    file->Write(text.data(), static_cast<uint32_t>(text.size()));
    // The new text takes the old file's place only with the commit, so its result is the result of
    // the whole save.
    return writer.Commit();
}

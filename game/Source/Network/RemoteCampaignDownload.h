#pragma once

#include "Campaign/CampaignDigest.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

namespace Corvath
{
class FsReplacingWriter;
class FsFile;
class NetFileRemote;
class NetFileServer;
class PacketizedSocket;
class Sha1Context;
} // namespace Corvath

// The copy of the campaign a host publishes into "Campaigns/Downloads/<file name>", advanced once per frame
// on the main thread: the host's file is opened and sized, then read in pieces while the bytes go to a new
// file beside the target and into a digest. Only when every byte has come and the digest equals the
// session's is the new file put in place; a failed copy leaves nothing behind. A name that is not a safe
// campaign file name, an unknown or oversized size, a host that does not answer in time or is lost, and a
// copy that stalls all fail it.
class CRemoteCampaignDownload
{
public:
    enum class EState
    {
        kOpening,
        kSizing,
        kCopying,
        kDone,
        kFailed,
    };
    struct SLimits
    {
        uint64_t m_MaxBytes = uint64_t{256} * 1024 * 1024;
        double m_ReplySeconds = 1.5; // for the open and the size
        double m_StallSeconds = 15.0;
    };
    static constexpr const char* kFolder = "Campaigns/Downloads/";
    // Bytes of one read and the reads asked at once.
    static constexpr uint32_t kPieceBytes = 64 * 1024;
    static constexpr size_t kPiecesAhead = 8;

    CRemoteCampaignDownload(Corvath::NetFileServer& files, Corvath::PacketizedSocket& host,
                            std::string fileName, const CampaignDigest& digest, SLimits limits);
    ~CRemoteCampaignDownload();
    CRemoteCampaignDownload(const CRemoteCampaignDownload&) = delete;
    CRemoteCampaignDownload& operator=(const CRemoteCampaignDownload&) = delete;

    // False, having asked nothing, for a name that may not become a file name.
    bool Start(double now);
    EState Update(double now);
    // Gives up: what is under way fails and the new file goes.
    void Abandon();

    EState GetState() const { return m_State; }
    // 0 to 1.
    float GetFraction() const;
    // Over the last second or more; 0 while less than 0.01 s have passed.
    float GetKilobytesPerSecond() const { return m_Rate; }
    const std::string& GetFileName() const { return m_FileName; }
    const CampaignDigest& GetDigest() const { return m_Digest; }
    // Where the campaign is once done.
    std::string GetPath() const;

private:
    struct SPiece;

    void Fail(const char* why);
    void UpdateOpening(double now);
    void UpdateSizing(double now);
    void UpdateCopying(double now);
    bool AskPieces();
    bool WriteArrivedPieces(double now);
    void Finish();
    void TakeRateSample(double now);

    Corvath::NetFileServer& m_Files;
    Corvath::PacketizedSocket& m_Host; // holds a reference
    const std::string m_FileName;
    const CampaignDigest m_Digest;
    const SLimits m_Limits;
    EState m_State = EState::kOpening;
    uint16_t m_Request = 0;
    double m_AskedAt = 0.0;
    double m_LastProgress = 0.0;
    Corvath::NetFileRemote* m_Remote = nullptr; // holds a reference
    uint64_t m_Size = 0;
    uint64_t m_Asked = 0;
    uint64_t m_Written = 0;
    std::deque<std::shared_ptr<SPiece>> m_Pieces;
    std::unique_ptr<Corvath::FsReplacingWriter> m_Writer;
    Corvath::FsFile* m_File = nullptr; // the writer's
    std::unique_ptr<Corvath::Sha1Context> m_Sha1;
    uint64_t m_SampleBytes = 0;
    double m_SampleTime = 0.0;
    float m_Rate = 0.0f;
};

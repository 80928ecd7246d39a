/*
 * Copies a host's campaign file to the local downloads folder as a state machine polled with the
 * current time. Start sends the open request, and Update then waits for the open, waits for the
 * size and copies, one state handler per call. Reads are asked for several at a time and complete
 * through a callback, which only marks its piece as arrived. Update later takes the pieces in file
 * order and feeds the same bytes to the new file and to the running SHA-1. Failures go through
 * Fail, which logs the reason and drops what was held.
 */
#include "Network/RemoteCampaignDownload.h"

#include "Campaign/CampaignSearch.h"

#include "File/FsDir.h"
#include "File/FsFile.h"
#include "File/FsMountTable.h"
#include "File/FsReplacingWriter.h"
#include "File/IoRequest.h"
#include "Network/NetFileRemote.h"
#include "Network/NetFileServer.h"
#include "Network/PacketizedSocket.h"
#include "Network/Sha1.h"
#include "Toolbox/Log.h"

#include <algorithm>
#include <atomic>
#include <vector>

namespace
{
const Corvath::LogSource kLog{0x3B2, "Source/Network/RemoteCampaignDownload"};

// The rate is refreshed on each copying update, but its starting point moves on only after this
// long.
constexpr double kRateSampleSeconds = 1.0;
// Shorter spans are skipped, which also keeps the division in TakeRateSample away from zero.
constexpr double kShortestRateSpan = 0.01;
} // namespace

// One read of the host's file; it outlives the download when its answer is still on its way.
struct CRemoteCampaignDownload::SPiece
{
    std::vector<uint8_t> m_Bytes;
    std::atomic<bool> m_Arrived{false};
    bool m_Failed = false;
    uint32_t m_Got = 0;

    // The request frees itself after this; the piece's reference goes with it.
    static void Arrived(uint8_t*, uint32_t bytes, uint32_t, uint32_t, bool failed, void* user1, void*)
    {
        // The request carries its own heap-allocated shared_ptr, so the buffer stays valid even
        // after Abandon has cleared m_Pieces.
        auto* const held = static_cast<std::shared_ptr<SPiece>*>(user1);
        SPiece& piece = **held;
        piece.m_Failed = failed;
        piece.m_Got = bytes;
        // Stored last and with release order. The acquire load in WriteArrivedPieces then
        // guarantees that m_Failed and m_Got are seen as set above.
        piece.m_Arrived.store(true, std::memory_order_release);
        // This may drop the last reference and destroy the piece, so nothing may touch `piece`
        // afterwards.
        delete held;
    }
};

CRemoteCampaignDownload::CRemoteCampaignDownload(Corvath::NetFileServer& files,
                                                 Corvath::PacketizedSocket& host, std::string fileName,
                                                 const CampaignDigest& digest, const SLimits limits)
    : m_Files(files), m_Host(host), m_FileName(std::move(fileName)), m_Digest(digest), m_Limits(limits)
{
    // Taken here and given back in the destructor, so the socket outlives each poll made with it.
    m_Host.AddRef();
}

CRemoteCampaignDownload::~CRemoteCampaignDownload()
{
    Abandon();
    m_Host.Release();
}

std::string CRemoteCampaignDownload::GetPath() const
{
    return std::string(kFolder) + m_FileName;
}

float CRemoteCampaignDownload::GetFraction() const
{
    if (m_State == EState::kDone)
    {
        return 1.0f;
    }
    // The size is 0 until the host has told it, and the fraction stays 0 until then instead of
    // dividing by zero.
    return m_Size == 0 ? 0.0f
                       : static_cast<float>(static_cast<double>(m_Written) / static_cast<double>(m_Size));
}

bool CRemoteCampaignDownload::Start(const double now)
{
    // The host names the file: it becomes a path only as a safe leaf of the downloads folder.
    if (!IsAcceptableCampaignName(m_FileName))
    {
        Fail("the host's campaign name may not be a file name");
        return false;
    }
    if (!m_Files.Open(m_Host, Corvath::NetFileServer::kCampaignHandle, m_Request))
    {
        Fail("the host's campaign could not be asked for");
        return false;
    }
    // m_AskedAt times the open and is set again for the size request, so each of the two answers
    // gets the full m_ReplySeconds.
    m_AskedAt = now;
    m_LastProgress = now;
    return true;
}

void CRemoteCampaignDownload::Fail(const char* const why)
{
    Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                       "Campaign download of %s failed: %s", m_FileName.c_str(), why);
    Abandon();
    m_State = EState::kFailed;
}

// Can be called in any state and more than once, as each member is cleared when it is let go. The
// destructor and Fail both rely on that.
void CRemoteCampaignDownload::Abandon()
{
    if (m_Remote != nullptr)
    {
        m_Remote->Abandon();
        m_Remote->Release();
        m_Remote = nullptr;
    }
    // Reads still under way keep their pieces through the reference in the request. Their late
    // answers land in memory that nothing here looks at any more.
    m_Pieces.clear();
    // The file belongs to the writer, so the pointer is dropped before the writer goes.
    m_File = nullptr;
    m_Writer.reset(); // a new file that was not put in place is deleted
    // A finished download stays finished when it is abandoned or destroyed later.
    if (m_State != EState::kDone)
    {
        m_State = EState::kFailed;
    }
}

CRemoteCampaignDownload::EState CRemoteCampaignDownload::Update(const double now)
{
    switch (m_State)
    {
    case EState::kOpening:
        UpdateOpening(now);
        break;
    case EState::kSizing:
        UpdateSizing(now);
        break;
    case EState::kCopying:
        UpdateCopying(now);
        break;
    case EState::kDone:
    case EState::kFailed:
        break;
    }
    return m_State;
}

void CRemoteCampaignDownload::UpdateOpening(const double now)
{
    using OpenState = Corvath::NetFileServer::OpenState;
    const OpenState open = m_Files.PollOpen(m_Host, m_Request, m_Remote);
    if (open == OpenState::kPending)
    {
        if (now - m_AskedAt > m_Limits.m_ReplySeconds)
        {
            Fail("the host did not answer the open");
        }
        return;
    }
    // An open reported as successful but without a remote file is treated as a refusal, since the
    // next states use m_Remote unchecked.
    if (open != OpenState::kOpened || m_Remote == nullptr)
    {
        Fail(open == OpenState::kLost ? "the host was lost" : "the host does not offer its campaign");
        return;
    }
    if (!m_Remote->RequestSize())
    {
        Fail("the host was lost");
        return;
    }
    m_AskedAt = now;
    m_State = EState::kSizing;
}

void CRemoteCampaignDownload::UpdateSizing(const double now)
{
    if (m_Remote->IsLost())
    {
        Fail("the host was lost while it was asked for the size");
        return;
    }
    if (!m_Remote->IsSizeKnown())
    {
        if (now - m_AskedAt > m_Limits.m_ReplySeconds)
        {
            Fail("the host did not tell the size");
        }
        return;
    }
    // The size is fixed from here on. It bounds what AskPieces requests and decides when the copy
    // is complete.
    m_Size = m_Remote->GetSize();
    // An empty campaign is no campaign: it would be written and joined as one otherwise.
    if (m_Size == 0 || m_Size > m_Limits.m_MaxBytes)
    {
        Fail(m_Size == 0 ? "the host's campaign has no bytes" : "the host's campaign is too large");
        return;
    }
    // The parent folder is opened before its child, and both before the writer begins its file in
    // there.
    Corvath::FsMountTable::Global().OpenDir("Campaigns");
    Corvath::FsMountTable::Global().OpenDir(kFolder);
    m_Writer = std::make_unique<Corvath::FsReplacingWriter>(Corvath::FsMountTable::Global(), GetPath());
    m_File = m_Writer->Begin();
    if (m_File == nullptr)
    {
        Fail("the download file could not be made");
        return;
    }
    // A new context for the whole file. Every written piece goes through it, and Finish takes the
    // result once.
    m_Sha1 = std::make_unique<Corvath::Sha1Context>();
    m_SampleTime = now;
    m_SampleBytes = 0;
    m_LastProgress = now;
    m_State = EState::kCopying;
    // The first reads go out in this same update instead of waiting for the next one. If they
    // cannot be sent, Fail replaces the state set just above.
    if (!AskPieces())
    {
        Fail("the host was lost");
    }
}

bool CRemoteCampaignDownload::AskPieces()
{
    // Tops the queue up to eight reads, at most 512 KiB in flight. m_Asked runs ahead of m_Written
    // by the bytes still queued.
    while (m_Pieces.size() < kPiecesAhead && m_Asked < m_Size)
    {
        // The last piece is shorter: a file of 150000 bytes is read as 65536, 65536 and 18928.
        const auto count = static_cast<uint32_t>(std::min<uint64_t>(kPieceBytes, m_Size - m_Asked));
        auto piece = std::make_shared<SPiece>();
        piece->m_Bytes.resize(count);
        Corvath::IoRequest* const request = Corvath::IoRequest::Create(m_Remote);
        request->m_Buffer = piece->m_Bytes.data();
        request->m_Count = count;
        request->m_Offset = m_Asked;
        request->m_Callback = &SPiece::Arrived;
        // The callback gets a raw pointer, so it is handed a separate reference that
        // SPiece::Arrived deletes.
        request->m_User1 = new std::shared_ptr<SPiece>(piece);
        request->m_Mark = Corvath::IO_MARK_FREE_AFTER_CALLBACK;
        if (!m_Remote->Submit(request))
        {
            // The request was not taken, so the reference and the request are freed here. m_Asked
            // has not moved and the piece was not queued.
            delete static_cast<std::shared_ptr<SPiece>*>(request->m_User1);
            delete request;
            return false;
        }
        m_Pieces.push_back(std::move(piece));
        m_Asked += count;
    }
    return true;
}

// The pieces that arrived, in order, into the file and the digest; false when one failed.
bool CRemoteCampaignDownload::WriteArrivedPieces(const double now)
{
    // Only the front piece is considered. One that arrived early waits behind a slower one,
    // because both the file and the digest need the bytes in order.
    while (!m_Pieces.empty() && m_Pieces.front()->m_Arrived.load(std::memory_order_acquire))
    {
        const std::shared_ptr<SPiece> piece = m_Pieces.front();
        m_Pieces.pop_front();
        // A short read counts as a failure too. Accepting it would shift every later byte in the
        // file.
        if (piece->m_Failed || piece->m_Got != piece->m_Bytes.size())
        {
            return false;
        }
        m_File->Write(piece->m_Bytes.data(), piece->m_Got);
        Corvath::Sha1Input(*m_Sha1, piece->m_Bytes.data(), piece->m_Got);
        m_Written += piece->m_Got;
        m_LastProgress = now;
    }
    return true;
}

void CRemoteCampaignDownload::UpdateCopying(const double now)
{
    if (!WriteArrivedPieces(now))
    {
        Fail("a piece of the campaign did not arrive whole");
        return;
    }
    TakeRateSample(now);
    // Checked before the host's loss, so a host that goes away after delivering the last byte does
    // not spoil a complete copy.
    if (m_Written == m_Size)
    {
        Finish();
        return;
    }
    if (m_Remote->IsLost() || !AskPieces())
    {
        Fail("the host was lost");
        return;
    }
    // Any piece written restarts this wait, so a slow copy can go on as long as pieces keep
    // coming.
    if (now - m_LastProgress > m_Limits.m_StallSeconds)
    {
        Fail("the copy stalled");
    }
}

void CRemoteCampaignDownload::TakeRateSample(const double now)
{
    const double span = now - m_SampleTime;
    if (span >= kShortestRateSpan)
    {
        // 524288 bytes in half a second give 1024 KB/s.
        m_Rate = static_cast<float>(static_cast<double>(m_Written - m_SampleBytes) / span / 1024.0);
    }
    // Until a second has passed the sample start stays put, so the average covers a growing span
    // rather than a single frame.
    if (span >= kRateSampleSeconds)
    {
        m_SampleTime = now;
        m_SampleBytes = m_Written;
    }
}

void CRemoteCampaignDownload::Finish()
{
    CampaignDigest digest{};
    Corvath::Sha1Result(*m_Sha1, digest.data());
    // Compared before the commit: on a mismatch Fail drops the writer and with it the new file,
    // and the target is left as it was.
    if (digest != m_Digest)
    {
        Fail("its digest differs from the session's");
        return;
    }
    m_File = nullptr;
    if (!m_Writer->Commit())
    {
        Fail("the download file could not be put in place");
        return;
    }
    m_Writer.reset();
    // Done by hand rather than through Abandon, which would set the state to failed while it is
    // not yet kDone.
    m_Remote->Release();
    m_Remote = nullptr;
    m_State = EState::kDone;
    Corvath::Log2Write(Corvath::LOG_INFO, kLog.MessageId(__LINE__), kLog.Path(), "Campaign downloaded to %s",
                       GetPath().c_str());
}

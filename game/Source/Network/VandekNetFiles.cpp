// The hosted campaign's file for joining computers, and a client's download of it.
#include "Network/VandekNet.h"

#include "Network/MainMenuNetwork.h"

#include "File/FsMountTable.h"
#include "File/IoFile.h"
#include "File/OpenFlags.h"
#include "Toolbox/Log.h"

namespace
{
const Corvath::LogSource kLog{0x3B4, "Source/Network/VandekNetFiles"};
} // namespace

bool VandekNet::PublishCampaignFile(Corvath::IoFile& file)
{
    return m_Files.Publish(Corvath::NetFileServer::kCampaignHandle, file);
}

bool VandekNet::PublishCampaignFile(const std::string& packPath)
{
    Corvath::IoFile* const file =
        Corvath::FsMountTable::Global().OpenIoFile(packPath.c_str(), Corvath::FS_OPEN_READ_ONLY);
    if (file == nullptr)
    {
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(), "Cannot offer %s",
                           packPath.c_str());
        return false;
    }
    // Holds a reference while the file is being published. Release follows on success and failure
    // alike, so this function keeps nothing of its own.
    file->AddRef();
    const bool published = PublishCampaignFile(*file);
    file->Release();
    return published;
}

bool VandekNet::DownloadCampaign(const std::string& fileName, const CampaignDigest& digest)
{
    Corvath::PacketizedSocket* const host = GetServerConnection();
    // Only a joined client with no download under way may start one; a second would replace the
    // copy in progress.
    if (m_Hosting || host == nullptr || GetServerJoinState() < kJoinJoined || m_Download != nullptr)
    {
        return false;
    }
    Corvath::Log2Write(Corvath::LOG_INFO, kLog.MessageId(__LINE__), kLog.Path(), "Downloading campaign %s",
                       fileName.c_str());
    m_Download =
        std::make_unique<CRemoteCampaignDownload>(m_Files, *host, fileName, digest, m_DownloadLimits);
    if (!m_Download->Start(m_Clock.m_Time))
    {
        // A download that did not start must be dropped, or the test above would turn down each
        // later attempt.
        m_Download.reset();
        return false;
    }
    return true;
}

void VandekNet::AbandonDownload()
{
    m_Download.reset();
}

// Outside a game the main menu shows how far the copy is; its end joins the campaign or ends the join.
void VandekNet::UpdateDownload()
{
    if (m_Download == nullptr)
    {
        return;
    }
    const CRemoteCampaignDownload::EState state = m_Download->Update(m_Clock.m_Time);
    if (state == CRemoteCampaignDownload::EState::kFailed)
    {
        // The download was built on the host's socket, so it goes before Disconnect.
        m_Download.reset();
        Disconnect();
        m_MainMenu->OnJoinFailed(kJoinFailedDownload);
        return;
    }
    // The finishing update passes here too, so the menu gets the last fraction before it hears of
    // the end.
    if (!m_InGame)
    {
        m_MainMenu->ShowDownloadProgress(m_Download->GetFraction(), m_Download->GetKilobytesPerSecond());
    }
    if (state == CRemoteCampaignDownload::EState::kDone)
    {
        // Name and digest are copied out because the reset destroys the object they come from. The
        // reset precedes the notifications so that whoever hears them finds no download in
        // progress.
        const std::string fileName = m_Download->GetFileName();
        const CampaignDigest digest = m_Download->GetDigest();
        m_Download.reset();
        // This callback is optional and runs before the menu is told.
        if (m_CampaignDownloaded)
        {
            m_CampaignDownloaded(fileName, digest);
        }
        m_MainMenu->OnCampaignDownloaded(fileName, digest);
    }
}

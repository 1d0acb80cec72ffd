/*
 * Runs one level from session creation to result for the play flow. Initialize sets the level,
 * CreateViews makes the session and shows the view, and PlayUntilImmediateEndState waits for an
 * end state; RunContinueFlow may then put the session back into play, after which the waiting can
 * be done again. The session is shared through the current-session holder, which the methods read
 * afresh instead of keeping their own pointer. A request hold covers each stretch of play and is
 * given back at its end, on teardown or on destruction.
 */
#include "game/flow/level/PlayLevelImplementation.h"

#include "game/board/session/DatabaseLevelProxy.h"
#include "game/board/session/LevelSession.h"
#include "game/board/tutorial/GameEventType.h"
#include "game/flow/level/PlayedLevelResult.h"
#include "game/levels/LevelDatabase.h"
#include "game/levels/MapLevelDatabase.h"
#include "game/levels/assets/LevelAsset.h"
#include "game/powers/endless/EndlessChallengeGameBoard.h"

#include <stdexcept>
#include <string>

namespace VantrelModules::PuzzleCore::LevelPlaying {

using board::LevelSessionState;

PlayLevelImplementation::PlayLevelImplementation(PlayLevelServices services, BoosterInfoCallback boosterInfo)
    : services_(std::move(services)), boosterInfo_(std::move(boosterInfo)) {
    // The other services are optional: music, game events, the aiming listener, the out-of-lives
    // view and makeLevel are tested where they are used.
    if (!services_.levelSessionFactory || !services_.controllers || !services_.currentLevelSession ||
        !services_.requestHold || !services_.gameViews)
        throw std::invalid_argument("PlayLevelImplementation: the session factory, controllers, session holder, request hold and game views are required");
}

PlayLevelImplementation::~PlayLevelImplementation() {
    // Subscriptions and the pause fiber capture or serve this object, so they stop before the rest
    // of it is torn down.
    pauseSubscription_ = {};
    shotSubscription_ = {};
    pauseFlowFiber_.Terminate();
    // A flow ended mid-level gives its hold back.
    ReleaseRequests();
}

// Gathers what is known so far: session facts need a current session, database facts a valid
// proxy, and fields without a source keep their defaults. The hash needs both, since an invalid
// proxy returns before it.
LevelInformation PlayLevelImplementation::GetLevelInformation() {
    LevelInformation info;
    const std::shared_ptr<board::LevelSession> session = Session();
    if (session) {
        info.IsTutorial = session->IsTutorial();
        info.TotalGoalPieces = session->TotalGoalPieces;
        if (const levels::LevelAsset* asset = session->Asset()) info.LevelType = std::string(asset->LevelType());
    }
    if (!levelProxy_.IsValid()) return info;
    info.LevelFilename = levelProxy_.LevelAssetName();
    info.LevelNumber = levelProxy_.HumanNumber();
    // Hard as the level analytics read it: the database's difficulty for the level.
    info.IsHard = levelProxy_.GetLevelDifficulty() == levels::LevelDifficulty::Hard;
    if (const auto collection = levelProxy_.LevelCollection()) info.LevelCollection = collection->GetAnalyticsDescriptor();
    if (const auto database = levelProxy_.GetRootLevelDatabase()) {
        info.AssetBundleName = database->AssetBundleFilenameForAnalytics();
        info.AssetBundleUrl = database->AssetBundleURL();
        info.LevelDatabaseName = database->GetAnalyticsDescriptor();
        info.LevelDatabaseRevision = database->DatabaseRevision();
    }
    // The asset the session plays; without a session none is loaded just for the hash.
    if (session && session->LevelAssetOfSession()) info.LevelHash = session->LevelAssetOfSession()->contentHash;
    return info;
}

void PlayLevelImplementation::Initialize(const levels::LevelProxy& levelProxy, std::shared_ptr<IPlayFlowContext>) {
    levelProxy_ = levelProxy;
    // Drops the cached board level; otherwise the next session would still be made from the
    // previous proxy.
    boardLevel_.reset();
}

// Builds the level on first use and caches it, so the sessions made after one Initialize share a
// single level object.
const std::shared_ptr<board::ILevelProxy>& PlayLevelImplementation::BoardLevel() {
    if (!boardLevel_) {
        boardLevel_ = services_.makeLevel ? services_.makeLevel(levelProxy_)
                                          : std::make_shared<board::DatabaseLevelProxy>(levelProxy_);
        if (!boardLevel_) throw std::logic_error("PlayLevelImplementation: no level for the session");
    }
    return boardLevel_;
}

// Publishes the new session as the current one, so from here Session() and the holder's other
// readers see it instead of its predecessor.
std::shared_ptr<board::LevelSession> PlayLevelImplementation::NewSession() {
    std::shared_ptr<board::LevelSession> session = services_.levelSessionFactory->CreateLevelSession(BoardLevel());
    if (!session) throw std::logic_error("PlayLevelImplementation: the session factory made no session");
    sessions_.push_back(session);
    services_.currentLevelSession->SetCurrentLevelSession(session);
    return session;
}

std::shared_ptr<board::LevelSession> PlayLevelImplementation::Session() const {
    return services_.currentLevelSession->GetCurrentLevelSession();
}

// The flag pairs each Hold with one Release: repeated calls on either side do nothing, so several
// exit paths may all release.
void PlayLevelImplementation::HoldRequests() {
    if (holdingRequests_) return;
    services_.requestHold->Hold();
    holdingRequests_ = true;
}

void PlayLevelImplementation::ReleaseRequests() {
    if (!holdingRequests_) return;
    // Cleared before the call, so a release that leads back here does not give the hold back
    // twice.
    holdingRequests_ = false;
    services_.requestHold->Release();
}

void PlayLevelImplementation::EmitLevelEvent(int type) {
    if (!services_.gameEvents) return;
    // The index is 0 until BoardLevel() has run; CreateViews makes its session first, so
    // LevelStarted carries the level's real index.
    const int index = boardLevel_ ? boardLevel_->Index() : 0;
    services_.gameEvents->Emit(type, index, 1);
}

// Order counts here: requests are held before any work, the boosters reach the session before the
// start event and the view, and the subscriptions come last because they need both.
void PlayLevelImplementation::CreateViews(std::shared_ptr<ILevelStartInfo> levelStartInfo) {
    HoldRequests();
    const std::shared_ptr<board::LevelSession> session = NewSession();

    std::vector<BoosterInfo> startBoosters;
    if (levelStartInfo) {
        const auto& regular = levelStartInfo->SelectedRegularPregameBoosters();
        const auto& unlimited = levelStartInfo->SelectedUnlimitedPregameBoosters();
        // Regular boosters come first, then unlimited ones: two regular and one unlimited give a
        // list of three with the unlimited one at the end. Without start info the session gets an
        // empty list.
        startBoosters.reserve(regular.size() + unlimited.size());
        startBoosters.insert(startBoosters.end(), regular.begin(), regular.end());
        startBoosters.insert(startBoosters.end(), unlimited.begin(), unlimited.end());
    }
    session->SetPreGameBoosters(startBoosters);

    EmitLevelEvent(static_cast<int>(board::GameEventType::LevelStarted));

    gameView_ = services_.gameViews->ShowGameView(*session);
    if (gameView_) pauseSubscription_ = gameView_->OnPauseButtonClicked().Subscribe([this] { HandleOnPauseButtonClicked(); });
    board::LevelSession* raw = session.get();
    // The handler captures a plain pointer, because a shared one stored in the session's own event
    // could keep the session alive through itself.
    shotSubscription_ = session->ShotFired().Subscribe([this, raw] { movesUsed_(raw->MovesUsed); });
    if (services_.aimingListener) services_.aimingListener->StartListening(session->Cannon());
}

void PlayLevelImplementation::DestroyViews() {
    pauseSubscription_ = {};
    if (gameView_) {
        // Moving the pointer out empties gameView_ first, so a nested DestroyViews during the
        // close finds no view to close again.
        std::shared_ptr<IShownGameView> view = std::move(gameView_);
        view->CloseLayerImmediately();
    }
    // Has an effect only if the level is torn down while still held; after a normal end
    // PlayUntilEnd has already released.
    ReleaseRequests();
}

LevelAttemptInfo PlayLevelImplementation::StartAttempt() { return LevelAttemptInfo{}; }

bool PlayLevelImplementation::CanPause() const {
    const std::shared_ptr<board::LevelSession> session = Session();
    // A turn still resolving or a triggered death blocks the pause even though the state is still
    // Playing.
    return session && !session->IsTurnResolving && !session->IsDeathTriggered && session->SessionState == LevelSessionState::Playing;
}

void PlayLevelImplementation::HandleOnPauseButtonClicked() {
    if (!CanPause()) return;
    // Dereferencing is sound because CanPause() has just returned true, which it does only with a
    // current session.
    std::shared_ptr<Fibers::IFiberRunnable> flow = services_.controllers->CreatePauseFlow(*Session());
    if (flow) pauseFlowFiber_.Start(std::move(flow));
}

Fibers::Coroutine PlayLevelImplementation::PlayUntilImmediateEndState(Fibers::EnumeratorResult<LevelEndResult> outResult) {
    // Checked in a plain function, so a wrong call order throws at the call itself and not later
    // from inside the coroutine.
    if (!Session()) throw std::logic_error("PlayUntilImmediateEndState before CreateViews");
    return PlayUntilEnd(this, outResult);
}

Fibers::Coroutine PlayLevelImplementation::PlayUntilEnd(PlayLevelImplementation* self, Fibers::EnumeratorResult<LevelEndResult> outResult) {
    // The coroutine holds its own share, so it watches the same session to the end even if the
    // holder is given another.
    const std::shared_ptr<board::LevelSession> session = self->Session();
    // ReadyForAftermath still counts as play, so the hold and the music last until the session
    // leaves that state too.
    while (session->SessionState == LevelSessionState::Playing || session->SessionState == LevelSessionState::ReadyForAftermath)
        co_yield nullptr;
    self->ReleaseRequests();
    if (self->services_.music) self->services_.music->StopMusic();
    self->EmitLevelEvent(static_cast<int>(board::GameEventType::LevelEnded));
    // Starts from the value already in the result, so only the state is replaced and other fields
    // survive.
    LevelEndResult result = outResult.value();
    switch (session->SessionState) {
        case LevelSessionState::Completed: result.state = LevelEndState::Completed; break;
        case LevelSessionState::Abandoned: result.state = LevelEndState::Abandoned; break;
        // Takes in the remaining states: a session that stops at NoMoreMoves is reported as
        // Failed, and RunContinueFlow can still revive it.
        default: result.state = LevelEndState::Failed; break;
    }
    outResult.Set(result);
}

Fibers::Coroutine PlayLevelImplementation::RunContinueFlow(Fibers::EnumeratorResult<KeepPlayingResult> result) {
    if (!Session() || !gameView_) throw std::logic_error("RunContinueFlow before CreateViews");
    return ContinueFlow(this, result);
}

Fibers::Coroutine PlayLevelImplementation::ContinueFlow(PlayLevelImplementation* self, Fibers::EnumeratorResult<KeepPlayingResult> result) {
    const std::shared_ptr<board::LevelSession> session = self->Session();
    // Local shares keep the session and the view's handle alive while the flow runs, even if
    // DestroyViews empties gameView_ meanwhile.
    const std::shared_ptr<IShownGameView> view = self->gameView_;
    std::shared_ptr<Fibers::IFiberRunnable> flow = session->SessionState == LevelSessionState::NoMoreMoves
                                                       ? self->services_.controllers->CreateOutOfMovesFlow(*view, *session, result)
                                                       : self->services_.controllers->CreateDeathTriggeredFlow(*view, *session, result);
    if (flow) co_yield flow;
    // The session's state decides, not the flow's result: if the flow left it in an end state, or
    // there was no flow, neither hold nor music resumes.
    if (session->SessionState == LevelSessionState::Playing) {
        // Play resumes: a new segment holds requests back until its end.
        self->HoldRequests();
        if (self->services_.music) self->services_.music->PlayInGameMusic();
    }
}

Fibers::Coroutine PlayLevelImplementation::ShowOutOfLivesView(Fibers::EnumeratorResult<bool> outDidCancel) {
    return OutOfLives(this, outDidCancel);
}

Fibers::Coroutine PlayLevelImplementation::OutOfLives(PlayLevelImplementation* self, Fibers::EnumeratorResult<bool> outDidCancel) {
    // The out-of-lives view comes with a session of its own, which replaces the current one in the
    // holder.
    self->NewSession();
    bool isTournament = false;
    // A missing collection, or one that is not a LevelDatabase, makes the cast null and leaves
    // isTournament false.
    if (self->levelProxy_.IsValid())
        if (const auto database = std::dynamic_pointer_cast<levels::LevelDatabase>(self->levelProxy_.LevelCollection()))
            isTournament = levels::IsLevelDatabaseOfClass(*database, "TournamentLevelDatabase");
    Fibers::EnumeratorResult<int> closedWith(0);
    if (self->services_.noMoreLives) co_yield self->services_.noMoreLives->Show(isTournament, closedWith);
    // Zero means cancelled, and it is also the starting value: with no out-of-lives service
    // nothing is shown and the caller is told the player cancelled.
    outDidCancel.Set(closedWith.value() == 0);
}

std::shared_ptr<ILevelSessionStats> PlayLevelImplementation::GetStats() {
    const std::shared_ptr<board::LevelSession> session = Session();
    if (!session) throw std::logic_error("GetStats before CreateViews");
    // The flow's proxy counts the stars; a level outside every database counts by the session's thresholds.
    const std::int32_t stars = levelProxy_.IsValid() ? levelProxy_.NumberOfStarsFromPoints(session->Points)
                                                     : PlayedLevelResult::StarsForPoints(session->Points, session->Level().StarThresholds());
    PlayedLevelResult snapshot = PlayedLevelResult::FromSession(*session, stars);
    // Endless boards are recognised by their type and get the extended result; other boards fall
    // through to the plain snapshot.
    if (auto* endless = dynamic_cast<powers::EndlessChallengeGameBoard*>(session->Board())) {
        auto result = std::make_shared<EndlessPlayedLevelResult>();
        // Assigns just the base part, filling the shared fields in one step; the snapshot is spent
        // here, which is fine as this branch returns.
        static_cast<PlayedLevelResult&>(*result) = std::move(snapshot);
        result->rowsClearedByPlayer = endless->GetNumberOfRowsClearedByPlayer();
        result->endlessStats = endless->EndlessChallengeStats();
        result->goodMoves = session->GoodMoves;
        return result;
    }
    return std::make_shared<PlayedLevelResult>(std::move(snapshot));
}

std::shared_ptr<ILevelStartInfo> PlayLevelImplementation::CreateLevelStartInfo() {
    // Each call stores a fresh object, so selections made on an earlier one do not carry over.
    levelStartInfo_ = std::make_shared<LevelStartInfo>();
    return levelStartInfo_;
}

std::vector<BoosterInfo> PlayLevelImplementation::GetBoosterInfo() {
    return boosterInfo_ ? boosterInfo_() : std::vector<BoosterInfo>{};
}

std::shared_ptr<IPlayLevel> PlayLevelImplementationFactory::CreatePlayLevelImplementor(const levels::LevelProxy&) {
    // The level argument is not used here; it reaches the implementation through Initialize, which
    // has to be called before CreateViews.
    return std::make_shared<PlayLevelImplementation>(services_, boosterInfo_);
}

}  // namespace VantrelModules::PuzzleCore::LevelPlaying

// A Breakout on Orvane: keep the ball in play with the paddle and break every brick.
// Hold the left and right arrows to move the paddle, M switches the sound off and on, R plays
// again once the game is over, Escape quits. Build target: orvane_bricks.
//
// What it shows beside docs/example/Catcher.cpp: RGB colours and cells with backgrounds of
// their own, box-drawing characters, aligned and wrapped text, held keys asked for in the
// step, a bounce worked out from the side of the collision, and sounds played on voices
// that overlap, with a pitch and a pan of their own.
#include <cstdlib>
#include <string>

#include "engine/core/Events.h"
#include "engine/core/LogManager.h"
#include "engine/core/Utility.h"
#include "engine/loop/GameManager.h"
#include "engine/loop/RunPlan.h"
#include "engine/media/CodePage.h"
#include "engine/media/DisplayManager.h"
#include "engine/media/InputManager.h"
#include "engine/media/ResourceManager.h"
#include "engine/platform/ProgramEntry.h"
#include "engine/world/Object.h"
#include "engine/world/ObjectHandle.h"
#include "engine/world/WorldManager.h"

namespace {

// 80 x 28 cells: the status line on row 0, the frame from row 1 down, open at the bottom
// where the ball is lost. In the 1024 x 768 window a cell is then no taller than the font's
// glyphs, so the frame's lines join from row to row (with the default 24 rows they would
// leave a gap of a few pixels).
constexpr int WIDTH = 80;
constexpr int HEIGHT = 28;
constexpr int BRICK_ROWS = 6;
constexpr int BRICK_WIDTH = 6;
constexpr int BRICKS_PER_ROW = 13;  // 13 x 6 columns between the side walls
constexpr int FIRST_BRICK_ROW = 4;
constexpr int PADDLE_WIDTH = 9;
constexpr float PADDLE_ROW = 26.0f;
constexpr float PADDLE_SPEED = 1.5f;  // cells per step while an arrow is held
constexpr int BALLS = 3;

// Colours of the game's own, where the 37 named ones would not do.
const ov::Color FRAME = ov::rgb(90, 160, 255);
const ov::Color STATUS_BACKGROUND = ov::rgb(20, 30, 70);
const ov::Color PADDLE = ov::rgb(210, 225, 255);
const ov::Color MESSAGE = ov::rgb(255, 230, 140);

// Red at the top, through orange to yellow; `shade` 1 for the brick, less for its edge.
ov::Color brickColor(int row, float shade = 1.0f) {
    return ov::rgb(static_cast<int>(235 * shade), static_cast<int>((50 + row * 36) * shade),
                   static_cast<int>((40 + row * 8) * shade));
}

void note(const std::string& text) {
    ov::LogManager::getInstance().writeLog(ov::LOG_INFO, "Bricks: %s", text.c_str());
}

// A blip at the place of the hit: the pan follows the column, each hit on its own voice.
void blip(float x, float pitch, float volume) {
    if (ov::Sound* sound = ov::ResourceManager::getInstance().getSound("blip")) {
        sound->playVoice({volume, pitch, (x - WIDTH / 2.0f) / (WIDTH / 2.0f)});
    }
}

// What the ball bounces off. Objects are HARD unless told otherwise, so the ball stops in
// front of it; its box covers its cells, from its position to the right and down, the
// cells drawCh draws from that position.
class Block : public ov::Object {
public:
    Block(const std::string& type, float x, float y, float width, float height) {
        setType(type);
        setPosition(ov::Vector(x, y));
        setBox(ov::Box(ov::Vector(0, 0), width, height));
    }
};

class Board;

class Brick : public Block {
public:
    Brick(int column, int row)
        : Block("Brick", static_cast<float>(1 + column * BRICK_WIDTH),
                static_cast<float>(FIRST_BRICK_ROW + row), BRICK_WIDTH, 1),
          m_row(row) {}
    int getRow() const { return m_row; }
    // Cells of the brick's colour as their own background, the last a shade darker: the
    // edge to the next brick. Backgrounds fill their cells exactly, so bricks tile.
    int draw() override {
        ov::DisplayManager& display = ov::DisplayManager::getInstance();
        for (int k = 0; k < BRICK_WIDTH; ++k) {
            display.drawCh(getPosition() + ov::Vector(static_cast<float>(k), 0), ' ', ov::WHITE,
                           brickColor(m_row, k < BRICK_WIDTH - 1 ? 1.0f : 0.6f));
        }
        return 0;
    }

private:
    int m_row;
};

class Paddle : public Block {
public:
    Paddle() : Block("Paddle", (WIDTH - PADDLE_WIDTH) / 2.0f, PADDLE_ROW, PADDLE_WIDTH, 1) {}
    // Held keys are asked for, not counted from events: the state the step's input holds.
    int handleEvent(const ov::Event* event) override {
        if (event->getType() != ov::STEP_EVENT) {
            return 0;
        }
        const ov::InputManager& input = ov::InputManager::getInstance();
        const float step = (input.isKeyHeld(ov::RIGHTARROW) ? PADDLE_SPEED : 0.0f) -
                           (input.isKeyHeld(ov::LEFTARROW) ? PADDLE_SPEED : 0.0f);
        const float x = ov::clampOr(getPosition().getX() + step, 1.0f,
                                    static_cast<float>(WIDTH - 1 - PADDLE_WIDTH), 1.0f);
        setPosition(ov::Vector(x, PADDLE_ROW));
        return 1;
    }
    int draw() override {
        return ov::DisplayManager::getInstance().drawString(
            getPosition(), std::string(PADDLE_WIDTH, '\xDF'), PADDLE, ov::Alignment::LEFT);
    }
};

// The game: the frame, the status line and the messages, the score and the balls left. It
// is INTANGIBLE, or the ball would bounce off it, and it sits in the middle of the view: an
// object whose box is outside the view is not drawn at all.
class Board : public ov::Object {
public:
    Board() {
        setType("Board");
        setSolidness(ov::INTANGIBLE);
        setPosition(ov::Vector(WIDTH / 2.0f, HEIGHT / 2.0f));
        new Block("Wall", 0, 1, 1, HEIGHT - 1);
        new Block("Wall", WIDTH - 1, 1, 1, HEIGHT - 1);
        new Block("Wall", 0, 1, WIDTH, 1);
        new Paddle;
        newGame();
    }
    int handleEvent(const ov::Event* event) override;
    int draw() override;
    void brickBroken(const Brick& brick);
    void ballLost();

private:
    void newGame();
    void serve();
    void drawStatus() const;
    void drawFrame() const;

    ov::ObjectHandle<ov::Object> m_ball;
    int m_score = 0;
    int m_balls = BALLS;
    int m_bricks = 0;
    int m_serveIn = 0;  // steps until the next ball, while none is in play
    int m_steps = 0;    // steps of this game, for the opening message
    bool m_inPlay = false;
    bool m_sound = true;
};

class Ball : public ov::Object {
public:
    explicit Ball(Board* board) : m_board(board) {
        setType("Ball");
        setBox(ov::Box(ov::Vector(0, 0), 1, 1));  // the drawn cell (see Block)
        setPosition(ov::Vector(WIDTH / 2.0f, PADDLE_ROW - 2));
        setVelocity(ov::Vector(std::rand() % 2 == 0 ? -0.6f : 0.6f, -0.3f));
    }
    int handleEvent(const ov::Event* event) override {
        if (event->getType() == ov::COLLISION_EVENT) {
            const auto* hit = static_cast<const ov::EventCollision*>(event);
            bounce(*hit, hit->getObject1() == this ? hit->getObject2() : hit->getObject1());
            return 1;
        }
        if (event->getType() == ov::OUT_EVENT) {  // below the frame: lost
            if (Board* board = m_board.get()) {
                board->ballLost();
            }
            ov::WorldManager::getInstance().markForDelete(this);
            return 1;
        }
        return 0;
    }
    int draw() override {
        return ov::DisplayManager::getInstance().drawCh(getPosition(), '\xFE', ov::WHITE);
    }

private:
    // The side met says which way to turn: the normal points out of it, back at the ball.
    // A move that meets two bricks at once turns the ball once, as only a velocity still
    // heading into a side is turned round.
    void bounce(const ov::EventCollision& hit, ov::Object* other) {
        ov::Vector velocity = getVelocity();
        const ov::Vector normal = hit.getNormal();
        if (other->getType() == "Paddle" && hit.getSide() != ov::SIDE_LEFT &&
            hit.getSide() != ov::SIDE_RIGHT) {
            // Off the paddle's top the ball goes up, the more sideways the further out it
            // lands. A paddle moved onto the ball (no side met) lifts it out first, or the
            // two would block each other from then on.
            if (hit.getSide() == ov::SIDE_NONE) {
                setPosition(ov::Vector(getPosition().getX(), PADDLE_ROW - 1.0f));
            }
            const float middle = other->getPosition().getX() + PADDLE_WIDTH / 2.0f;
            const float offset = (getPosition().getX() + 0.5f - middle) / (PADDLE_WIDTH / 2.0f);
            velocity = ov::Vector(0.75f * ov::clampOr(offset, -1.0f, 1.0f, 0.0f), -0.3f);
            blip(getPosition().getX(), 0.7f, 0.7f);
        } else {
            if (normal.getX() * velocity.getX() < 0.0f) {
                velocity.setXY(-velocity.getX(), velocity.getY());
            }
            if (normal.getY() * velocity.getY() < 0.0f) {
                velocity.setXY(velocity.getX(), -velocity.getY());
            }
        }
        setVelocity(velocity);
        if (other->getType() == "Brick") {
            auto* brick = static_cast<Brick*>(other);
            Board* board = m_board.get();
            // A brick another hit of this step broke already is on its way out.
            if (board != nullptr && ov::WorldManager::getInstance().markForDelete(brick) == 0) {
                board->brickBroken(*brick);
            }
        } else if (other->getType() == "Wall") {
            blip(getPosition().getX(), 1.5f, 0.35f);
        }
    }

    ov::ObjectHandle<Board> m_board;
};

int Board::handleEvent(const ov::Event* event) {
    if (event->getType() == ov::STEP_EVENT) {
        ++m_steps;
        if (!m_inPlay && m_balls > 0 && m_bricks > 0 && --m_serveIn <= 0) {
            serve();
        }
        return 1;
    }
    if (event->getType() != ov::KEYBOARD_EVENT) {
        return 0;
    }
    const auto* key = static_cast<const ov::EventKeyboard*>(event);
    if (key->getKeyboardAction() != ov::KEY_PRESSED) {
        return 0;
    }
    if (key->getKey() == ov::ESCAPE) {
        ov::GameManager::getInstance().setGameOver(true);  // ends the program, not a game
    } else if (key->getKey() == ov::M) {
        m_sound = !m_sound;
        ov::ResourceManager::getInstance().setSoundVolume(m_sound ? 1.0f : 0.0f);
        note(m_sound ? "sound on" : "sound off");
    } else if (key->getKey() == ov::R && (m_balls == 0 || m_bricks == 0)) {
        newGame();
    }
    return 1;
}

void Board::newGame() {
    ov::WorldManager& world = ov::WorldManager::getInstance();
    world.deleteObjectsOfType("Brick");
    world.deleteObjectsOfType("Ball");
    for (int row = 0; row < BRICK_ROWS; ++row) {
        for (int column = 0; column < BRICKS_PER_ROW; ++column) {
            new Brick(column, row);
        }
    }
    m_bricks = BRICK_ROWS * BRICKS_PER_ROW;
    m_score = 0;
    m_balls = BALLS;
    m_steps = 0;
    m_serveIn = 45;
    m_inPlay = false;
    note("a new game");
}

void Board::serve() {
    m_ball = ov::ObjectHandle<ov::Object>(new Ball(this));
    m_inPlay = true;
    note("ball served, " + ov::toString(m_balls) + " left");
}

void Board::brickBroken(const Brick& brick) {
    m_score += 10 * (BRICK_ROWS - brick.getRow());
    --m_bricks;
    // Higher rows ring higher; hits in quick succession overlap instead of cutting off.
    blip(brick.getPosition().getX() + BRICK_WIDTH / 2.0f,
         1.0f + 0.12f * static_cast<float>(BRICK_ROWS - brick.getRow()), 0.8f);
    note("brick broken, score " + ov::toString(m_score));
    if (m_bricks == 0) {
        // Marked, not deleted: the ball is in the middle of its own collision.
        if (ov::Object* ball = m_ball.get()) {
            ov::WorldManager::getInstance().markForDelete(ball);
        }
        m_inPlay = false;
        note("every brick broken");
    }
}

void Board::ballLost() {
    --m_balls;
    m_inPlay = false;
    m_serveIn = 30;
    note(m_balls > 0 ? "ball lost" : "game over");
}

int Board::draw() {
    drawFrame();
    drawStatus();
    ov::DisplayManager& display = ov::DisplayManager::getInstance();
    const ov::Box middle(ov::Vector(20, 14), 40, 4);
    if (m_bricks == 0 || m_balls == 0) {
        display.drawWrapped(middle,
                            m_bricks == 0 ? "Every brick is broken!\nR plays again, Escape quits."
                                          : "Game over.\nR plays again, Escape quits.",
                            MESSAGE, ov::Alignment::CENTER);
    } else if (m_steps < 120) {
        display.drawWrapped(middle,
                            "Keep the ball in play and break every brick. Hold the arrows to "
                            "move the paddle; M switches the sound.",
                            MESSAGE, ov::Alignment::CENTER);
    }
    return 0;
}

void Board::drawStatus() const {
    ov::DisplayManager& display = ov::DisplayManager::getInstance();
    display.drawString(ov::Vector(0, 0), std::string(WIDTH, ' '), ov::WHITE, STATUS_BACKGROUND,
                       ov::Alignment::LEFT);
    display.drawString(ov::Vector(2, 0), "Score " + ov::toString(m_score), ov::WHITE,
                       STATUS_BACKGROUND, ov::Alignment::LEFT);
    display.drawString(ov::Vector(WIDTH / 2.0f, 0), "B R I C K S", MESSAGE, STATUS_BACKGROUND);
    display.drawString(ov::Vector(WIDTH - 3.0f, 0), "Balls " + ov::toString(m_balls), ov::WHITE,
                       STATUS_BACKGROUND, ov::Alignment::RIGHT);
}

void Board::drawFrame() const {
    ov::DisplayManager& display = ov::DisplayManager::getInstance();
    // From the bottom up: each line's glyph reaches a pixel into the row below, over the gap
    // at the top of that row's glyph, once that row's cells are drawn.
    for (int row = HEIGHT - 1; row >= 2; --row) {
        display.drawCh(ov::Vector(0, static_cast<float>(row)), '\xBA', FRAME);  // ║
        display.drawCh(ov::Vector(WIDTH - 1, static_cast<float>(row)), '\xBA', FRAME);
    }
    std::string top = "╔";
    for (int column = 1; column < WIDTH - 1; ++column) {
        top += "═";
    }
    display.drawString(ov::Vector(0, 1), ov::CodePage::fromUtf8(top + "╗"), FRAME,
                       ov::Alignment::LEFT);
}

}  // namespace

int ov::programEntry(int, char**) {
    ov::DisplayManager& display = ov::DisplayManager::getInstance();
    display.setTitle("Bricks");
    display.setVertical(HEIGHT);
    // BRICKS_RECORD=FILE records the game, BRICKS_REPLAY=FILE plays it back.
    ov::RunPlan plan = ov::RunPlan::fromEnvironment("BRICKS");
    std::srand(plan.getSeed());
    ov::GameManager& game = ov::GameManager::getInstance();
    if (game.startUp() != 0) {
        game.shutDown();
        return 1;
    }
    plan.start();
    ov::LogManager::getInstance().setFlush(true);
    ov::ResourceManager::getInstance().loadSound("blip.wav", "blip");
    new Board;
    game.run();
    game.shutDown();
    return 0;
}

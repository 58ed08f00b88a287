#!/usr/bin/env python3
"""Writes the scenes of stages 10-13 (content/scenes/Stage13.json ... Stage16.json): the hair
dryer and hair-tonic bottle, the soap bubbles, the burning wig over a steaming head, and the oil
bottle with the shower.

Each stage starts from stage 1's head (an instance of the head template), bottom sensor and
spawner. Stage 12's flame clings to the tail piece of its wig instance by "<instance id>/<inner
id>". Run from the repository root after changing the numbers below; the output is committed.
"""
import copy
import json
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "content") + "/"

# Positions in world units; forces in newtons on the wig's pieces (0.05 kg each, falling at
# 0.3 g), so 0.2 N pushes a piece sideways at about 4 m/s².
P = {
    # Stage 10: the dryer, its airflow box (relative to the dryer) and force.
    "dryer": {"pos": [-2.1, 0.6, 0], "airPos": [2.4, -0.3, 0], "airSize": [4.8, 2.6], "force": 0.2, "forceVar": 0.05, "spawn": [[-1.6, 0], [-0.6, 0]]},
    # Stage 10: the hair-tonic bottle (upside down), where it slides in from, its shake and draw.
    "tonic": {"pos": [-0.6, 2.6, 0], "fromY": 6.5, "shake": 0.12, "shakeMin": 2, "shakeMax": 5, "wigY": 1.2, "wigScale": 0.7},
    # Stage 11: bubble and wig sizes, the box of the breaker (scaled) and the burst wait. The
    # bubbles float left of where the head starts, so a wig never drops on a head left alone.
    "bubbles": {"bubbleScale": 2.0, "wigScale": 0.42, "breakerPos": [-0.15, 0.4, 0], "breakerScale": 0.6, "waitMin": 2.0, "waitMax": 4.0, "positions": [[-1.4, 0.6, 0], [0.3, 2.0, 0], [-2.3, 3.8, 0]], "headX": 1.9},
    # Stage 12: the burning wig, how fast and how much the flame burns, and the steam; where it
    # may start from (one of these at random each attempt, none over the head's starting place).
    "flame": {"flameScale": 0.7, "steamAlpha": 0.85, "span": 0.7, "num": 10,
              "drops": [[-1.1, 5.4, 0], [1.0, 5.8, 0], [-0.7, 6.2, 0], [0.8, 5.6, 0]], "dropDelays": [0.1, 1.4, 0.6, 2.0]},
    # Stage 13: the oil bottle, its tip-over, the shower column and the late spawn.
    "oil": {"gelAlpha": 0.9, "tip": 125, "tipDelay": 0.8, "bottlePos": [0.9, -0.9, 0], "streamLen": 1.8, "shower": {"pos": [-1.7, 3.3, 0], "width": 1.6, "height": 4.5, "force": 0.12}, "spawn": [[-1.2, 0], [1.2, 0]], "spawnMin": 3.0, "spawnMax": 3.6},
}

base=json.load(open(ROOT+'scenes/Stage1.json'))['objects']
def head(): return copy.deepcopy(base[0])
def line(): return copy.deepcopy(base[1])
def spawner(points, dmin=0.6, dmax=1.0, extra=None):
    s=copy.deepcopy(base[2])
    c=s['components'][0]; c['_spawnPointList']=points; c['_spawnDelayMin']=dmin; c['_spawnDelayMax']=dmax
    if extra: c.update(extra)
    return s
def write(n, objs):
    json.dump({"objects":objs}, open(ROOT+f'scenes/Stage{n}.json','w'), indent=1)
    print(f'Stage{n}.json')



# Stage 10: a hair dryer on the left blows the falling wig to the right.
d=P['dryer']
dryer={"name":"Dryer","position":d['pos'],"components":[
        {"type":"SpriteRenderer","sprite":"Dryer","sortingOrder":5},
        {"type":"Dryer"}],
      "children":[
        {"name":"Airflow","position":d['airPos'],"components":[
          {"type":"BoxCollider2D","size":d['airSize'],"isTrigger":True,"usedByEffector":True},
          {"type":"AreaEffector2D","forceAngle":0,"useGlobalAngle":True,"forceMagnitude":d['force'],"forceVariation":d['forceVar']}]},
        {"name":"Air","position":[0.9,0.25,0],"components":[
          {"type":"ParticleEmitter","sprite":"Steam","startColor":[0.8,0.93,1.0,0.55],"endAlpha":0,"emissionRate":14,
           "lifetime":1.4,"speed":3.2,"speedVariation":0.6,"angle":0,"spreadAngle":14,"size":0.25,"endSize":0.9,
           "radius":0.15,"sortingOrder":4}]}]}
t=P['tonic']
tonic={"name":"HairTonic","position":t['pos'],"rotation":180,"components":[
    {"type":"TweenPosition","from":[t['pos'][0],t['fromY'],0],"to":t['pos'],"duration":0.8,"delay":0.3,"method":"EaseOut",
     "ignoreTimeScale":False,"onFinished":[{"target":"tonic","method":"OnFinishedMove"}]}],
  "children":[
    {"name":"Bottle","components":[
        {"type":"SpriteRenderer","sprite":"HairTonic","sortingLayerName":"WigFront","sortingOrder":5},
        {"type":"TweenPosition","id":"shake","from":[0,0,0],"to":[t['shake'],0,0],"duration":0.35,"delay":0.3,
         "animationCurve":[[0,0],[0.25,1],[0.5,-1],[0.75,1],[1,0]],"ignoreTimeScale":False,
         "onFinished":[{"target":"tonic","method":"OnFinishedShake"}]},
        {"type":"HairTonic","id":"tonic","_cap":"tonicCap","_wig":"tonicWig","_bottleColider":"tonicSolid",
         "_shakeTween":"shake","_shakeNumMin":t['shakeMin'],"_shakeNumMax":t['shakeMax']}],
      "children":[
        {"name":"Cap","id":"tonicCap","position":[0,0.57,0],"components":[
            {"type":"Rigidbody2D","mass":1,"bodyType":"Kinematic"},
            {"type":"SpriteRenderer","sprite":"HairTonicCap","sortingLayerName":"WigFront","sortingOrder":6}]},
        {"name":"Solid","id":"tonicSolid","components":[{"type":"BoxCollider2D","size":[0.7,1.6]}]},
        {"name":"Wig","id":"tonicWig","template":"Prefab/GameObject/Wig","position":[0,t['wigY'],0],"rotation":180,
         "scale":t['wigScale']}]}]}
write(13,[head(),line(),dryer,tonic])

# Stage 11: soap bubbles float over the head, each with a wig inside; one bursts.
b=P['bubbles']
def bubble(i, pos):
    return {"name":f"SoapBubble{i}","position":pos,"scale":b['bubbleScale'],"components":[
        {"type":"SpriteRenderer","sprite":"SoapBubble","sortingLayerName":"WigFront","sortingOrder":10},
        {"type":"SpriteAnimator","enabled":False,"frames":["SoapBubbleBurst0","SoapBubbleBurst1"],"frameRate":10,"loop":False},
        {"type":"SoapBubble"}],
      "children":[{"name":"Wig","template":"Prefab/GameObject/Wig","position":[0,-0.05,0],"scale":b['wigScale']}]}
breaker={"name":"SoapBubbles","position":b['breakerPos'],"scale":b['breakerScale'],"components":[
    {"type":"RandomSoapBubbleBreaker","_waitTimeMin":b['waitMin'],"_waitTimeMax":b['waitMax']}],
    "children":[bubble(i,p) for i,p in enumerate(b['positions'])]}
h=head(); h['position'][0]=b['headX']
write(14,[h,line(),breaker])

# Stage 12: a burning wig falls onto a steaming head; the flame eats it piece by piece. Where it
# falls from changes from attempt to attempt.
f=P['flame']
def wig_instance(pos, scale, wig_id):
    return {"template":"Prefab/GameObject/Wig","id":wig_id,"position":pos,"scale":scale}
def steam(alpha, fade):
    return {"name":"HeadSteam","position":[0,1.3,0],"components":[
        {"type":"ParticleEmitter","sprite":"Steam","startColor":[1,1,1,0],"endAlpha":0,"emissionRate":7,"lifetime":1.8,
         "speed":0.7,"speedVariation":0.2,"angle":90,"spreadAngle":50,"size":0.35,"endSize":1.1,"radius":0.5,
         "rotationSpeed":20,"sortingOrder":2},
        {"type":"HeadSteam","_fadeInTime":fade,"MaxAlpha":alpha}]}
def flame(target, span, num, pos, flame_id=None):
    return {"name":"Flame","id":flame_id or "flame","position":pos,"scale":f['flameScale'],"components":[
        {"type":"SpriteRenderer","sprite":"Flame0","sortingLayerName":"WigFront","sortingOrder":20},
        {"type":"SpriteAnimator","frames":["Flame0","Flame1","Flame2"],"frameRate":12},
        {"type":"Flame","_target":target,"_burnSpan":span,"_burnNum":num}]}
h=head(); h.setdefault('children',[]).append(steam(f['steamAlpha'], 2.0))
drops={"name":"Drops","components":[{"type":"RandomSelecter","_isEnabled":True}],"children":[
    {"name":f"Drop{i}","components":[{"type":"DelayEnable","_delay":f['dropDelays'][i],"_targetObjectList":[f"w{i}",f"flame{i}"]}],
     "children":[wig_instance(pos, 0.7, f"w{i}"), flame(f"w{i}/frag19", f['span'], f['num'], pos, f"flame{i}")]}
    for i, pos in enumerate(f['drops'])]}
write(15,[h,line(),drops])

# Stage 13: an oil bottle oils the head (it is held still while the oil pours) and a shower
# beats down on the left.
o=P['oil']
h=head(); h['id']='head'
h.setdefault('children',[]).append({"name":"OilGel","components":[
    {"type":"SpriteRenderer","sprite":"OilGel","color":[1,1,1,0],"sortingOrder":1},
    {"type":"TweenAlpha","id":"gel","from":0,"to":o['gelAlpha'],"duration":1.5,"ignoreTimeScale":False}]})
tip=o['tip']
bottle={"name":"OilBottle","position":o['bottlePos'],"components":[
    {"type":"SpriteRenderer","sprite":"OilBottle","sortingLayerName":"WigFront","sortingOrder":5},
    {"type":"TweenRotation","id":"tip","from":[0,0,0],"to":[0,0,tip],"duration":0.6,"delay":o['tipDelay'],
     "method":"EaseIn","ignoreTimeScale":False},
    {"type":"Oil","_oilEffect":"oilEffect","_cap":"cap","_gelTween":"gel","_tweenRotation":"tip","_player":"head"}],
  "children":[
    {"name":"OilCap","id":"cap","position":[0,0.6,0],"components":[
        {"type":"Rigidbody2D","mass":5,"bodyType":"Kinematic"},
        {"type":"SpriteRenderer","sprite":"OilCap","sortingOrder":-1}]},
    {"name":"OilEffect","id":"oilEffect","active":False,"position":[0,0.55,0],"rotation":-tip,"children":[
        {"name":"OilStream","position":[0,-o['streamLen']/2,0],"scale":[1,o['streamLen']/2,1],"components":[
            {"type":"SpriteRenderer","sprite":"OilStream","sortingLayerName":"WigFront","sortingOrder":4}]},
        {"name":"OilDrops","components":[
            {"type":"ParticleEmitter","sprite":"OilDrop","looping":False,"duration":3.0,"emissionRate":12,"lifetime":0.7,
             "speed":1.0,"speedVariation":0.3,"angle":-90,"spreadAngle":20,"gravity":[0,-6],"size":0.2,"radius":0.05,
             "sortingLayerName":"WigFront","sortingOrder":6}]}]}]}
s=o['shower']
shower={"name":"Shower","position":s['pos'],"components":[
    {"type":"SpriteRenderer","sprite":"ShowerHead","sortingOrder":5},
    {"type":"Shower"}],
  "children":[
    {"name":"Water","position":[0.1,-0.52,0],"components":[
        {"type":"ParticleEmitter","sprite":"WaterDrop","startColor":[1,1,1,0.9],"endAlpha":0.3,"emissionRate":40,"lifetime":1.6,
         "speed":3.0,"speedVariation":0.6,"angle":-90,"spreadAngle":26,"gravity":[0,-4],"size":0.2,"radius":0.35,
         "sortingOrder":3}]},
    {"name":"WaterFlow","position":[0.1,-s['height']/2-0.5,0],"components":[
        {"type":"BoxCollider2D","size":[s['width'],s['height']],"isTrigger":True,"usedByEffector":True},
        {"type":"AreaEffector2D","forceAngle":270,"useGlobalAngle":True,"forceMagnitude":s['force'],"forceVariation":s['force']*0.3}]}]}
write(16,[h,line(),bottle,shower,spawner(o['spawn'], o['spawnMin'], o['spawnMax'])])
